#pragma once

#include "Module/Stack/StackManageBase.h"
#include "Platform/Core/Delegate.h"

// The stack of the open solution. Whatever it does, short of a failure, counts as a change of that solution.
class USceneStackManage : public UStackManageBase {
public:
    void Push(std::shared_ptr<UStackOperation> Operation) override;
    void Clear() override;
    bool Undo() override;
    bool Redo() override;

    MulticastDelegate<> OnSolutionChange;

private:
    bool SignIf(bool bChanged);
};
