#include "Module/Script/TypeScriptChannelElement.h"

#include "ModuleBase/Element/ElementActor.h"
#include "Platform/Script/ScriptApi.h"

void UTypeScriptChannelElement::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelElement;
    Api.Class<Self>()
        .Delegate("OnSyncElementProperty", &Self::OnSyncElementProperty, "InList", "InType")
        .Delegate("OnNewTemplate", &Self::OnNewTemplate, "InData", "OutID", "OutTemplate")
        .Delegate("OnSetLineGeometry", &Self::OnSetLineGeometry, "InOldList", "RefList")
        .Delegate("OnGetLineSize", &Self::OnGetLineSize, "InOutlineData", "OutSize")
        .Delegate("OnGetLineDrag", &Self::OnGetLineDrag, "OutList")
        .Delegate("OnMoveLineDrag", &Self::OnMoveLineDrag, "OutList")
        .Delegate("OnReplaceHomeHoleRef", &Self::OnReplaceHomeHoleRef, "InReplace", "OutDeleteList", "OutLibraryList");
}
