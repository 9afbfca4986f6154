#include "Module/Stack/SceneStackManage.h"

void USceneStackManage::Push(std::shared_ptr<UStackOperation> Operation)
{
    UStackManageBase::Push(std::move(Operation));
    OnSolutionChange.Broadcast();
}

void USceneStackManage::Clear()
{
    UStackManageBase::Clear();
    OnSolutionChange.Broadcast();
}

bool USceneStackManage::Undo()
{
    return SignIf(UStackManageBase::Undo());
}

bool USceneStackManage::Redo()
{
    return SignIf(UStackManageBase::Redo());
}

bool USceneStackManage::SignIf(bool bChanged)
{
    if (bChanged)
        OnSolutionChange.Broadcast();
    return bChanged;
}
