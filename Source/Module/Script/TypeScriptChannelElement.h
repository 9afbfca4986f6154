#pragma once

#include "Module/Home/HomeLineWork.h"
#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Script/TypeScriptChannelBase.h"
#include "ModuleBase/Element/ElementLightParam.h"
#include "ModuleBase/Element/ElementTypes.h"
#include "ModuleBase/Outline/OutlineInfo.h"
#include "ModuleBase/Resource/ResourceLibrary.h"
#include "ModuleBase/Resource/ResourceTemplate.h"

class UOutlineObject;

// The placed elements and their outline, and what mouldings, templates and openings ask of the script.
class UTypeScriptChannelElement : public TypeScriptChannel<UTypeScriptChannelElement> {
public:
    static void Describe(ScriptApi& Api);

    void NativeInit() override;

    // Parents before children, whatever the order of the list. A group is visited once, so no list can loop.
    void CreateOutlineFolder(const std::vector<FOutlineInfoFolder>& InList);
    // What is not deleted, each folder before its contents. A node without a GUID, or with one that came before, gets
    // a new one.
    void GetOutlineDataList(std::vector<UOutlineObject*>& OutOutlineList);
    // Ends a restoring: orders every folder's children and works out the folders' states from the bottom up.
    void OverInitOutline();

    // Each makes an element and enters it in the outline: with the record's name, folder and flags when the record
    // has a GUID, else under a default name at the top.
    void InitExtendedData(EElementActorType InType, const FOutlineInfoElement& InOutline, const FMatrix& InMatrix,
                          const std::vector<QString>& InData);
    void InitLibrary(const FResourceLibrary& InLibrary, const FOutlineInfoElement& InOutline);
    void InitLight(EElementLightType InType, const FElementLightParam& InLight, const FOutlineInfoElement& InOutline);
    void InitLine(const std::vector<FResourceCurve>& InCurveList, const FResourceGeometry& InGeometry,
                  const FOutlineInfoElement& InOutline);
    void InitTemplate(int InID, const FResourceTemplate& InParam, const FOutlineInfoElement& InOutline);
    void InitWeb(const FResourceGeometry& InGeometry, const FOutlineInfoElement& InOutline);

    ScriptDelegate<void(const std::vector<AElementActor*>& InList, EElementSyncType InType)> OnSyncElementProperty;
    ScriptDelegate<void(const QString& InData, int& OutID, FResourceTemplate& OutTemplate)> OnNewTemplate;
    ScriptDelegate<void(const std::vector<int>& InOldList, std::vector<FHomeLineWork>& RefList)> OnSetLineGeometry;
    ScriptDelegate<void(const QString& InOutlineData, FVector2D& OutSize)> OnGetLineSize;
    ScriptDelegate<void(std::vector<FSceneEditWorkLineByGetDrag>& OutList)> OnGetLineDrag;
    ScriptDelegate<void(std::vector<FSceneEditWorkLineByMoveDrag>& OutList)> OnMoveLineDrag;
    ScriptDelegate<void(const FSceneElementReplaceHome& InReplace, std::vector<int>& OutDeleteList,
                        std::vector<FResourceLibrary>& OutLibraryList)>
        OnReplaceHomeHoleRef;
    // How many swapped models the solution would hold with one swapped into this pane of the opening.
    ScriptDelegate<void(int InHoleID, int InIndex, int& OutCount)> OnCountFittingsWith;
};
