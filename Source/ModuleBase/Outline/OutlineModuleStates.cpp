#include "ModuleBase/Outline/OutlineModule.h"

#include <unordered_set>

namespace {

using Flag = bool UOutlineObject::*;

bool IsInSelectedFolder(const UOutlineObject* Object)
{
    for (const UOutlineFolder* Folder = Object->GetOwnFolder(); Folder; Folder = Folder->GetOwnFolder())
        if (Folder->bSelect && Folder->Parent)
            return true;
    return false;
}

void Toggle(UOutlineObject& Target, Flag State, OutlineObjectList& Changed)
{
    const bool bValue = !(Target.*State);
    OutlineObjectList Objects = Target.GetDescendants(false);
    Objects.push_back(&Target);
    for (UOutlineObject* Object : Objects) {
        Object->*State = bValue;
        if (const UOutlineElement* Element = Object->GetElement())
            Element->UpdateActor();
        Changed.push_back(Object);
    }
}

void Recompute(UOutlineFolder& Folder, Flag State, OutlineObjectList& Changed)
{
    const auto HasState = [State](const auto& Child) { return static_cast<const UOutlineObject&>(*Child).*State; };
    const bool bAll = !Folder.ChildList.empty() && std::ranges::all_of(Folder.ChildList, HasState);
    if (std::exchange(Folder.*State, bAll) != bAll)
        Changed.push_back(&Folder);
}

} // namespace

void UOutlineModule::DoHide(UOutlineObject* Object)
{
    const OutlineObjectList Targets = GetToggleTargets(Object);
    FStateChanges Changes;
    for (UOutlineObject* Target : Targets)
        Toggle(*Target, &UOutlineObject::bHide, Changes.Hide);
    RecomputeFoldersAbove(Targets, Changes);

    OnObjectNotice.ExecuteIfBound(Changes.Hide, EOutlineNotice::Hide);
    OnSelectChange.Broadcast();
    NoticeIfAny(Changes.Freeze, EOutlineNotice::Freeze);
}

void UOutlineModule::DoFreeze(UOutlineObject* Object)
{
    const OutlineObjectList Targets = GetToggleTargets(Object);
    FStateChanges Changes;
    // Elements that are frozen themselves leave the selection; those in a frozen folder stay.
    std::unordered_set<const UOutlineObject*> Leaving;
    for (UOutlineObject* Target : Targets) {
        Toggle(*Target, &UOutlineObject::bFreeze, Changes.Freeze);
        if (!Target->bFolder && Target->bFreeze)
            Leaving.insert(Target);
    }
    OutlineObjectList Selection = SelectObjectList;
    if (std::erase_if(Selection, [&](const UOutlineObject* Each) { return Leaving.contains(Each); }) > 0)
        SetSelection(std::move(Selection));
    RecomputeFoldersAbove(Targets, Changes);

    OnObjectNotice.ExecuteIfBound(Changes.Freeze, EOutlineNotice::Freeze);
    NoticeIfAny(Changes.Hide, EOutlineNotice::Hide);
}

void UOutlineModule::UpdateFolderState(const OutlineObjectList& Objects, bool bNotify) const
{
    FStateChanges Changes;
    RecomputeFoldersAbove(Objects, Changes);
    if (!bNotify)
        return;
    NoticeIfAny(Changes.Hide, EOutlineNotice::Hide);
    NoticeIfAny(Changes.Freeze, EOutlineNotice::Freeze);
}

OutlineObjectList UOutlineModule::GetToggleTargets(UOutlineObject* Object) const
{
    if (Object)
        return {Object};
    OutlineObjectList Targets = SelectObjectList;
    std::erase_if(Targets, IsInSelectedFolder);
    return Targets;
}

// The top folder never changes.
void UOutlineModule::RecomputeFoldersAbove(const OutlineObjectList& Objects, FStateChanges& Changes)
{
    const UOutlineFolder* LastStart = nullptr;
    for (UOutlineObject* Object : Objects) {
        UOutlineFolder* Start = !Object ? nullptr : Object->bFolder ? Object->GetFolder() : Object->GetOwnFolder();
        if (std::exchange(LastStart, Start) == Start)
            continue;
        for (UOutlineFolder* Folder = Start; Folder && Folder->Parent; Folder = Folder->GetOwnFolder()) {
            Recompute(*Folder, &UOutlineObject::bHide, Changes.Hide);
            Recompute(*Folder, &UOutlineObject::bFreeze, Changes.Freeze);
        }
    }
}

void UOutlineModule::NoticeIfAny(const OutlineObjectList& Objects, EOutlineNotice Kind) const
{
    if (!Objects.empty())
        OnObjectNotice.ExecuteIfBound(Objects, Kind);
}
