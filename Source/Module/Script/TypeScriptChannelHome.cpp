#include "Module/Script/TypeScriptChannelHome.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Script/ScriptApi.h"

void UTypeScriptChannelHome::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelHome;
    Api.Class<Self>()
        .Delegate("OnDeleteObject", &Self::OnDeleteObject, "InID")
        .Delegate("OnDoWorkWall", &Self::OnDoWorkWall, "RefWallList", "RefRoomList", "Layer")
        .Delegate("OnDoWorkWidget", &Self::OnDoWorkWidget, "RefWidgetList", "LayerZ")
        .Delegate("OnSetEditLayer", &Self::OnSetEditLayer, "InLayer")
        .Delegate("OnDoBuildScene", &Self::OnDoBuildScene, "InParse")
        .Delegate("Delegate_GetAllRoomElems", &Self::Delegate_GetAllRoomElems)
        .Delegate("OnAddHomeStack", &Self::OnAddHomeStack, "InLayer")
        .Delegate("OnUndoHomeStack", &Self::OnUndoHomeStack)
        .Delegate("OnRedoHomeStack", &Self::OnRedoHomeStack)
        .Delegate("OnParseWallRoom", &Self::OnParseWallRoom)
        .Delegate("OnUpdateLayerHeight", &Self::OnUpdateLayerHeight, "OldGlobalLayerHeight", "NewGlobalLayerHeight",
                  "OldHeight", "NewHeight")
        .Delegate("OnRemoveLayer", &Self::OnRemoveLayer, "GlobalLayerHeight", "InHeight")
        .Delegate("OnClearStack", &Self::OnClearStack, "InLayer");
}

void UTypeScriptChannelHome::AddHomeStack(int Layer) const
{
    Log(ELogLevel::Trace, "AddHomeStack");
    OnAddHomeStack.ExecuteIfBound(Layer);
}

bool UTypeScriptChannelHome::UndoHomeStack() const
{
    Log(ELogLevel::Trace, "OnUndo");
    return OnUndoHomeStack.ExecuteIfBound().value_or(false);
}

bool UTypeScriptChannelHome::RedoHomeStack() const
{
    Log(ELogLevel::Trace, "OnRedo");
    return OnRedoHomeStack.ExecuteIfBound().value_or(false);
}
