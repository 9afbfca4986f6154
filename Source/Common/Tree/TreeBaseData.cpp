#include "Common/Tree/TreeBaseData.h"

bool UTreeBaseData::CanAttachTo(const UTreeBaseData* Target, bool bRecursive) const
{
    if (!Target || Target == this)
        return false;
    const UTreeBaseData* Above = Target->Parent;
    return !Above || (bRecursive ? CanAttachTo(Above, true) : Above != this);
}

void UTreeBaseData::AttachTo(UTreeBaseData* NewParent, std::optional<int> Index)
{
    if (!CanAttachTo(NewParent))
        return;
    const std::shared_ptr<UTreeBaseData> Self = shared_from_this();
    DetachFromParent();

    auto& Siblings = NewParent->ChildList;
    const int Count = static_cast<int>(Siblings.size());
    Siblings.insert(Siblings.begin() + std::clamp(Index.value_or(Count), 0, Count), Self);
    Parent = NewParent;
    UpdateLevel();
    NewParent->NativeChildOnAdd(this);
}

void UTreeBaseData::DetachFromParent()
{
    UTreeBaseData* OldParent = std::exchange(Parent, nullptr);
    if (!OldParent)
        return;
    const std::shared_ptr<UTreeBaseData> Self = shared_from_this();
    Level = 0;
    std::erase(OldParent->ChildList, Self);
    OldParent->NativeChildOnRemove(this);
}

void UTreeBaseData::UpdateLevel()
{
    Level = Parent ? Parent->Level + 1 : 0;
    for (const auto& Child : ChildList)
        Child->UpdateLevel();
}
