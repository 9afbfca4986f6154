#include "Module/Stack/StackManageBase.h"

#include <span>

void UStackManageBase::Push(std::shared_ptr<UStackOperation> Operation)
{
    if (SaveIndex > StackIndex)
        SaveIndex = SaveOutOfReach;
    DropUndone();
    StackList.push_back(std::move(Operation));
    ++StackIndex;
}

void UStackManageBase::Clear()
{
    StackIndex = 0;
    DropUndone();
}

// A copy of the pointer keeps the operation alive, should one of its listeners push another.
bool UStackManageBase::Undo()
{
    return CanUndo() && std::shared_ptr(StackList[--StackIndex])->OnUndo();
}

bool UStackManageBase::Redo()
{
    return CanRedo() && std::shared_ptr(StackList[StackIndex++])->OnRedo();
}

void UStackManageBase::DropUndone()
{
    for (const auto& Operation : std::span(StackList).subspan(StackIndex))
        Operation->OnDiscard();
    StackList.resize(StackIndex);
}
