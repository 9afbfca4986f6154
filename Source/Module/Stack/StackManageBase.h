#pragma once

#include "Module/Stack/StackOperation.h"

#include <memory>
#include <vector>

// The operations in the order they were done, with a cursor between the done and the undone ones.
class UStackManageBase : public UObject {
public:
    // Drops the undone operations.
    virtual void Push(std::shared_ptr<UStackOperation> Operation);
    virtual void Clear();
    // The cursor moves first, and stays moved when the operation fails. Forgotten operations on the way are passed
    // over, each still told, so that a history of its own keeps in step.
    virtual bool Undo();
    virtual bool Redo();
    // Tells every operation that the histories that steps go through have let their steps go.
    void Forget();

    // Only an operation that has not been forgotten counts.
    bool CanUndo() const;
    bool CanRedo() const;

    bool IsAtSave() const { return StackIndex == SaveIndex; }
    void SignSaved() { SaveIndex = StackIndex; }

private:
    static constexpr int SaveOutOfReach = -1;

    void DropUndone();

    std::vector<std::shared_ptr<UStackOperation>> StackList;
    // The number of operations that are done.
    int StackIndex = 0;
    // The cursor at the last save.
    int SaveIndex = 0;
};
