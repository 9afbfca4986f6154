#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Outline/OutlineModule.h"

#include <unordered_set>

namespace {

bool IsSelectable(const UOutlineObject* Object)
{
    return Object->bActive && !Object->bFreeze;
}

AElementActor* ActorOf(UOutlineObject* Object)
{
    const UOutlineElement* Element = Object->GetElement();
    return Element ? Element->GetActor() : nullptr;
}

OutlineObjectList GetGroupOf(UOutlineObject& Object)
{
    OutlineObjectList Group;
    if (Object.bFolder) {
        std::ranges::copy_if(Object.GetDescendants(true), std::back_inserter(Group), ActorOf);
    } else if (const AElementActor* Actor = ActorOf(&Object)) {
        Group.push_back(&Object);
        for (UOutlineObject* Sibling : Object.GetOwnFolder()->GetChildren())
            if (Sibling != &Object && ActorOf(Sibling) && ActorOf(Sibling)->ElementType == Actor->ElementType)
                Group.push_back(Sibling);
    }
    return Group;
}

} // namespace

bool UOutlineModule::DoSelect(UOutlineObject* Object, EOutlineSelectMode Mode)
{
    if (!Object)
        return false;
    OutlineObjectList Selection;
    if (Mode == EOutlineSelectMode::Toggle || (Mode == EOutlineSelectMode::Range && SelectObjectList.empty())) {
        if (!Object->bSelect && !IsSelectable(Object))
            return true;
        Selection = SelectObjectList;
        if (std::erase(Selection, Object) == 0)
            Selection.insert(Selection.begin(), Object);
    } else {
        if (Mode == EOutlineSelectMode::Range)
            Selection = GetRangeTo(*Object);
        else if (Mode == EOutlineSelectMode::Group)
            Selection = GetGroupOf(*Object);
        else if (SelectObjectList != OutlineObjectList{Object})
            Selection = {Object};
        std::erase_if(Selection, std::not_fn(IsSelectable));
    }
    SetSelection(std::move(Selection));
    return true;
}

void UOutlineModule::ClearSelect()
{
    if (!SelectObjectList.empty())
        SetSelection({});
}

OutlineObjectList UOutlineModule::GetRangeTo(UOutlineObject& Object) const
{
    UOutlineObject* Anchor = SelectObjectList.front();
    const OutlineObjectList Rows = TopFolderNode->GetDescendants(true);
    const auto From = std::ranges::find(Rows, Anchor);
    const auto To = std::ranges::find(Rows, &Object);
    if (To == Rows.end())
        return {Anchor};
    if (From == Rows.end())
        return {&Object};
    OutlineObjectList Range{Anchor};
    std::remove_copy(std::min(From, To), std::max(From, To) + 1, std::back_inserter(Range), Anchor);
    return Range;
}

void UOutlineModule::SetSelection(OutlineObjectList Selection)
{
    const std::unordered_set<const UOutlineObject*> Wanted(Selection.begin(), Selection.end());
    OutlineObjectList Changed;
    const auto Mark = [&](UOutlineObject* Object) {
        if (std::exchange(Object->bSelect, Wanted.contains(Object)) != Wanted.contains(Object))
            Changed.push_back(Object);
    };
    std::ranges::for_each(SelectObjectList, Mark);
    std::ranges::for_each(Selection, Mark);

    SelectObjectList = std::move(Selection);
    SelectActorList.clear();
    for (UOutlineObject* Object : SelectObjectList)
        if (AElementActor* Actor = ActorOf(Object))
            SelectActorList.push_back(Actor);
    for (UOutlineObject* Object : Changed)
        if (const UOutlineElement* Element = Object->GetElement())
            Element->UpdateActor();

    OnObjectNotice.ExecuteIfBound(Changed, EOutlineNotice::Select);
    OnSelectChange.Broadcast();
}

void UOutlineModule::Deselect(UOutlineObject& Object)
{
    if (!std::exchange(Object.bSelect, false))
        return;
    std::erase(SelectObjectList, &Object);
    std::erase(SelectActorList, ActorOf(&Object));
}

UOutlineFolder* UOutlineModule::GetSelectFolder() const
{
    if (SelectObjectList.empty())
        return nullptr;
    UOutlineObject* First = SelectObjectList.front();
    UOutlineFolder* Folder = First->bFolder ? First->GetFolder() : First->GetOwnFolder();
    const bool bHoldsTheRest = std::all_of(SelectObjectList.begin() + 1, SelectObjectList.end(),
                                           [&](const UOutlineObject* Each) { return Each->GetOwnFolder() == Folder; });
    return bHoldsTheRest && Folder != GetTopFolder() ? Folder : nullptr;
}
