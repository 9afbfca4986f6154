#pragma once

#include "Module/Home/HomeLineWork.h"
#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Script/TypeScriptChannelBase.h"
#include "ModuleBase/Element/ElementTypes.h"
#include "ModuleBase/Resource/ResourceLibrary.h"
#include "ModuleBase/Resource/ResourceTemplate.h"

// The placed elements and their outline, and what mouldings, templates and openings ask of the script.
class UTypeScriptChannelElement : public TypeScriptChannel<UTypeScriptChannelElement> {
public:
    static void Describe(ScriptApi& Api);

    ScriptDelegate<void(const std::vector<AElementActor*>& InList, EElementSyncType InType)> OnSyncElementProperty;
    ScriptDelegate<void(const QString& InData, int& OutID, FResourceTemplate& OutTemplate)> OnNewTemplate;
    ScriptDelegate<void(const std::vector<int>& InOldList, std::vector<FHomeLineWork>& RefList)> OnSetLineGeometry;
    ScriptDelegate<void(const QString& InOutlineData, FVector2D& OutSize)> OnGetLineSize;
    ScriptDelegate<void(std::vector<FSceneEditWorkLineByGetDrag>& OutList)> OnGetLineDrag;
    ScriptDelegate<void(std::vector<FSceneEditWorkLineByMoveDrag>& OutList)> OnMoveLineDrag;
    ScriptDelegate<void(const FSceneElementReplaceHome& InReplace, std::vector<int>& OutDeleteList,
                        std::vector<FResourceLibrary>& OutLibraryList)>
        OnReplaceHomeHoleRef;
};
