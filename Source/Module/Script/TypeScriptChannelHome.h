#pragma once

#include "Module/Home/HomeRoomCache.h"
#include "Module/Home/HomeWork.h"
#include "Module/Script/TypeScriptChannelBase.h"
#include "ModuleBase/Resource/ResourceLibrary.h"

class AElementActor;

// The floor plan: native code edits it, and the script answers with ids, outlines, rooms and the 3D shell.
class UTypeScriptChannelHome : public TypeScriptChannel<UTypeScriptChannelHome> {
public:
    static void Describe(ScriptApi& Api);

    // The 3D home, for all storeys: it replaces the one there was, or the build under way. Outside the plan only.
    void BuildScene(const std::vector<FResourceGeometry>& InGeometryList,
                    const std::vector<FResourceLibrary>& InLibraryList) const;
    // A slice of the 3D home that OnDoBuildScene began, added to what there is.
    void AddToScene(const std::vector<FResourceGeometry>& InGeometryList,
                    const std::vector<FResourceLibrary>& InLibraryList) const;
    // The parts of the edited storey, as the script sends them on entering it: walls first, then rooms, widgets,
    // beams and pillars, and last SetEditOver. Ends within 0.1 of each other are one point.
    void SetEditWall(const FHomeWorkWall& InWall) const;
    void SetEditRoom(const FHomeWorkRoom& InRoom, bool bRemove) const;
    void SetEditWidget(const FHomeWorkWidget& InWidget) const;
    void SetEditBracing(const FHomeWorkWidget& InWidget) const;
    void SetEditOver() const;
    // The outlines of the walls of the storey below the edited one, which the plan draws faintly as a guide.
    void SetLowerGuide(const std::vector<FHole2D>& InOutlines) const;
    // The storeys, from the z of each floor and one above the top; storey 0 is the one to edit.
    void InitLayer(std::vector<int> InZList) const;
    void SetLayerHeight(float NewLayerHeight) const;
    void SetLayerRoomCache(const std::vector<FHomeRoomCache>& InList) const;
    // Of the storey of the edited level.
    float GetLayerGobalHeight() const;
    float GetLayerHeight() const;
    bool GetLayerInfo(int& OutLayerId, float& OutLayerZ, float& OutNextLayerZ, bool& OutHaveNext) const;
    bool GetLayerRange(int InLayer, float& OutLayerZ, float& OutNextLayerZ, bool& OutHaveNext) const;
    // Of the last storey for a level that none has.
    float GetSpecialLayerZ(int InLayer) const;
    // Drops the rooms of the edited storey that the script no longer knows.
    void VerifyRoomElems() const;
    // Replaces doors and windows of the 3D home; the new actors are those that could be made.
    void ChangeHomeScene(std::vector<AElementActor*>& OutActors, const std::vector<int>& InDeleteList,
                         const std::vector<FResourceLibrary>& InLibraryList) const;

    // The script keeps the floor plan's undo steps. Stepping is false when there was none to step to. A step that would
    // take the solution beyond what it may hold is not made: the answer is then what the designer is told, and the
    // script holds the storey as the last step left it.
    QString AddHomeStack(int Layer) const;
    bool UndoHomeStack() const;
    bool RedoHomeStack() const;
    // The storeys changed: one was added, inserted or deleted, or a height changed. The script makes it a home step,
    // which UndoHomeStack and RedoHomeStack then step through as they step through those of the plan.
    void AddStoreysStack() const;

    ScriptDelegate<void(int InID)> OnDeleteObject;
    // Layer is the height of the layer's floor, not its id.
    ScriptDelegate<void(std::vector<FHomeWorkWall>& RefWallList, std::vector<FHomeWorkRoom>& RefRoomList, int Layer)>
        OnDoWorkWall;
    ScriptDelegate<void(std::vector<FHomeWorkWidget>& RefWidgetList, float LayerZ)> OnDoWorkWidget;
    ScriptDelegate<void(int InLayer)> OnSetEditLayer;
    // Begins a build of the 3D home, whose slices OnBuildSceneSlice then makes: HomeLayerManager::BuildElementActors.
    ScriptDelegate<void(bool InParse)> OnDoBuildScene;
    // Makes the next slice of the build under way and hands it to AddToScene; false once the home is all there.
    ScriptDelegate<bool()> OnBuildSceneSlice;
    ScriptDelegate<std::vector<FHomeWorkRoom>()> Delegate_GetAllRoomElems;
    ScriptDelegate<void(int InLayer, QString& OutRefusal)> OnAddHomeStack;
    ScriptDelegate<bool()> OnUndoHomeStack;
    ScriptDelegate<bool()> OnRedoHomeStack;
    ScriptDelegate<void()> OnAddStoreysStack;
    ScriptDelegate<void()> OnParseWallRoom;
    ScriptDelegate<void(float OldGlobalLayerHeight, float NewGlobalLayerHeight, float OldHeight, float NewHeight)>
        OnUpdateLayerHeight;
    ScriptDelegate<void(float GlobalLayerHeight, float InHeight)> OnRemoveLayer;
    ScriptDelegate<void(int InLayer)> OnClearStack;
};
