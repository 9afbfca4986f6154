#include "Module/Stack/StackManageBase.h"

#include <algorithm>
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
    if (!CanUndo())
        return false;
    while (StackList[StackIndex - 1]->IsForgotten())
        std::shared_ptr(StackList[--StackIndex])->OnUndo();
    return std::shared_ptr(StackList[--StackIndex])->OnUndo();
}

bool UStackManageBase::Redo()
{
    if (!CanRedo())
        return false;
    while (StackList[StackIndex]->IsForgotten())
        std::shared_ptr(StackList[StackIndex++])->OnRedo();
    return std::shared_ptr(StackList[StackIndex++])->OnRedo();
}

void UStackManageBase::Forget()
{
    for (const auto& Operation : StackList)
        Operation->OnForget();
}

bool UStackManageBase::CanUndo() const
{
    return std::ranges::any_of(std::span(StackList).first(StackIndex),
                               [](const auto& Operation) { return !Operation->IsForgotten(); });
}

bool UStackManageBase::CanRedo() const
{
    return std::ranges::any_of(std::span(StackList).subspan(StackIndex),
                               [](const auto& Operation) { return !Operation->IsForgotten(); });
}

void UStackManageBase::DropUndone()
{
    for (const auto& Operation : std::span(StackList).subspan(StackIndex))
        Operation->OnDiscard();
    StackList.resize(StackIndex);
}
