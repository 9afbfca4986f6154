#pragma once

#include "Module/Stack/SceneStackManage.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackInfo.h"
#include "Module/Stack/StackOutline.h"
#include "ModuleBase/Element/Material/ElementMaterialObject.h"
#include "ModuleBase/Manager/ManagerComponent.h"

#include <deque>

// Owns the undo stack, and knows whether the open solution differs from the saved one.
class UStackModule : public ManagerComponent<UStackModule> {
public:
    // Does an edit, or records one that has happened, as its kind says: NewStack<UStackOutlineHide>(IDs).
    template <class Operation, class... Args>
    void NewStack(Args&&... Arguments)
    {
        const auto Created = std::make_shared<Operation>(std::forward<Args>(Arguments)...);
        Created->OnCreate();
        SceneStackManage.Push(Created);
        OnStackMove.Broadcast();
    }

    // After a move, turn or scale: the elements by outline id, as they stood before. Empties the map.
    void AddElementTransformStack(StringMap<FTransform>& Before)
    {
        NewStack<UStackElementTransform>(std::exchange(Before, {}));
    }

    // A move, turn or scale broken off: the elements go back to these transforms, without an undo step. Empties the
    // map.
    static void PutBackElementTransforms(StringMap<FTransform>& Before)
    {
        UStackElementTransform(std::exchange(Before, {})).OnUndo();
    }

    void Handle_Undo();
    void Handle_Redo();
    bool CanUndo() const { return SceneStackManage.CanUndo(); }
    bool CanRedo() const { return SceneStackManage.CanRedo(); }
    // The plan's steps have been let go, as when another storey is edited: undo and redo pass over them.
    void ForgetHomeSteps();

    // An edit of the floor plan starts or ends. Only one that has ended becomes an undo step.
    void BeginStack(const QString& Name);
    void EndStack(const QString& Name);
    bool IsStackEnd() const;
    // Makes an undo step of the edit that has ended in the layer of this id. False, with the designer told why, when
    // the step would take the solution beyond what it may hold: the script then holds the layer as the last step left
    // it, and the plan is to show it so.
    bool AddHomeBuildStack(int EditLayer);
    // Makes an undo step of a change of the storeys since the last such step, when there was one.
    void AddStoreysStack();
    const std::deque<FStackInfo>& GetStackInfoList() const { return StackInfoList; }

    bool IsNeedSave() const { return bForceChange || !SceneStackManage.IsAtSave(); }
    void SignSaved();
    MulticastDelegate<>& OnSolutionChange() { return SceneStackManage.OnSolutionChange; }

    // After every push, undo and redo, also one that failed.
    MulticastDelegate<> OnStackMove;
    // For a change that the stack does not record: it counts as unsaved until the next save, and reaches the local
    // copy as every recorded one does.
    void MarkUnrecordedChange();
    // Set by MarkUnrecordedChange, and by a restored copy; it lasts until the next save.
    bool bForceChange = false;

    // What a slot gets that an operation leaves without a material.
    int DefaultWallMaterialID = -1;
    int DefaultFloorMaterialID = -1;
    int DefaultElementMaterialID = ReservedMaterialID::Default;

protected:
    void BeginPlay() override;

private:
    void FinishMove(bool bSucceeded);
    void AddStackInfo(FStackInfo Info);

    USceneStackManage SceneStackManage;
    std::deque<FStackInfo> StackInfoList;
};
