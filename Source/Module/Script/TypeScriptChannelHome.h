#pragma once

#include "Module/Home/HomeWork.h"
#include "Module/Script/TypeScriptChannelBase.h"

// The floor plan: native code edits it, and the script answers with ids, outlines, rooms and the 3D shell.
class UTypeScriptChannelHome : public TypeScriptChannel<UTypeScriptChannelHome> {
public:
    static void Describe(ScriptApi& Api);

    // The script keeps the floor plan's undo steps. Stepping is false when there was none to step to.
    void AddHomeStack(int Layer) const;
    bool UndoHomeStack() const;
    bool RedoHomeStack() const;

    // The script hands the edited layer its parts: walls first, then rooms, and SetEditOver at the end.
    void SetEditWall(const FHomeWorkWall& InWall) const;
    void SetEditRoom(const FHomeWorkRoom& InRoom, bool bRemove) const;
    void SetEditOver() const;

    ScriptDelegate<void(int InID)> OnDeleteObject;
    // Layer is the height of the layer's floor, not its id.
    ScriptDelegate<void(std::vector<FHomeWorkWall>& RefWallList, std::vector<FHomeWorkRoom>& RefRoomList, int Layer)>
        OnDoWorkWall;
    ScriptDelegate<void(std::vector<FHomeWorkWidget>& RefWidgetList, float LayerZ)> OnDoWorkWidget;
    ScriptDelegate<void(int InLayer)> OnSetEditLayer;
    ScriptDelegate<void(bool InParse)> OnDoBuildScene;
    ScriptDelegate<std::vector<FHomeWorkRoom>()> Delegate_GetAllRoomElems;
    ScriptDelegate<void(int InLayer)> OnAddHomeStack;
    ScriptDelegate<bool()> OnUndoHomeStack;
    ScriptDelegate<bool()> OnRedoHomeStack;
    ScriptDelegate<void()> OnParseWallRoom;
    ScriptDelegate<void(float OldGlobalLayerHeight, float NewGlobalLayerHeight, float OldHeight, float NewHeight)>
        OnUpdateLayerHeight;
    ScriptDelegate<void(float GlobalLayerHeight, float InHeight)> OnRemoveLayer;
    ScriptDelegate<void(int InLayer)> OnClearStack;
};
