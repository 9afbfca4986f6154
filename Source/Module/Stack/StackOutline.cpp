#include "Module/Stack/StackOutline.h"

#include "Module/Stack/StackSync.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"

#include <ranges>

namespace {

void AddOnce(OutlineObjectList& Objects, UOutlineObject* Object)
{
    if (Object && std::ranges::count(Objects, Object) == 0)
        Objects.push_back(Object);
}

QString OwnFolderID(const UOutlineObject& Object)
{
    const UOutlineFolder* Folder = Object.GetOwnFolder();
    return Folder ? Folder->GetID() : QString();
}

// The next sibling once the objects moved before it have gone, so that undo, which goes backwards, finds each place.
QString NextSiblingOutside(const UOutlineObject& Object, const OutlineObjectList& Gone)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    QString Next = Object.GetSiblingID(true);
    for (const UOutlineObject* Sibling = Outline->FindObject(Next); Sibling && std::ranges::count(Gone, Sibling) > 0;
         Sibling = Outline->FindObject(Next))
        Next = Sibling->GetSiblingID(true);
    return Next;
}

std::vector<FOutlineMoveRecord> RecordMoves(const OutlineObjectList& Objects, const QString& FolderID,
                                            const QString& SiblingID, int Mode)
{
    std::vector<FOutlineMoveRecord> Moves;
    OutlineObjectList Gone;
    for (UOutlineObject* Object : Objects) {
        Moves.push_back(
            {Object->GetID(), OwnFolderID(*Object), FolderID, NextSiblingOutside(*Object, Gone), SiblingID, Mode});
        Gone.push_back(Object);
    }
    return Moves;
}

} // namespace

namespace OutlineMoves {

bool Apply(const std::vector<FOutlineMoveRecord>& Moves, bool bForward)
{
    if (Moves.empty())
        return true;
    UOutlineModule* Outline = UOutlineModule::Get();
    OutlineObjectList Moved;
    bool bComplete = true;
    const auto Move = [&](const FOutlineMoveRecord& Record) {
        UOutlineObject* Object = Outline->FindObject(Record.ObjectID);
        UOutlineFolder* Folder = Outline->FindFolder(bForward ? Record.NewFolderID : Record.OldFolderID);
        const UOutlineObject* Sibling = Outline->FindObject(bForward ? Record.NewSiblingID : Record.OldSiblingID);
        UOutlineFolder* Previous =
            Object && Folder ? Outline->SetOwnFolder(Object, Folder, Sibling, bForward ? Record.Mode != 0 : true)
                             : nullptr;
        if (!Previous) {
            Log(ELogLevel::Error, "no folder to move into", Record.ObjectID);
            return false;
        }
        AddOnce(Moved, Object);
        AddOnce(Moved, Previous);
        AddOnce(Moved, Folder);
        return true;
    };
    if (bForward)
        bComplete = std::ranges::all_of(Moves, Move);
    else
        bComplete = std::ranges::all_of(Moves | std::views::reverse, Move);

    Outline->UpdateFolderState(Moved, true);
    OutlineFolderList Folders;
    for (UOutlineObject* Object : Moved)
        if (UOutlineFolder* Folder = Object->GetFolder())
            Folders.push_back(Folder);
    Outline->OnChangeChild.ExecuteIfBound(Folders);
    return bComplete;
}

} // namespace OutlineMoves

UStackOutlineActive::UStackOutlineActive(QStringList&& InIDs, bool bInActiveOnRedo, bool bInDeleteChildren)
    : ObjectIDList(std::exchange(InIDs, {})), bActiveOnRedo(bInActiveOnRedo), bDeleteChildren(bInDeleteChildren)
{
}

UStackOutlineActive::UStackOutlineActive(QString&& FolderName) : bActiveOnRedo(true)
{
    UOutlineModule* Outline = UOutlineModule::Get();
    const OutlineObjectList Selection = Outline->GetSelectObjectList();
    const UOutlineFolder* Folder = Outline->CreateFolder(std::exchange(FolderName, {}), Outline->GetSelectFolder());
    ObjectIDList = {Folder->GetID()};
    MoveList = RecordMoves(Selection, Folder->GetID(), {}, 0);
}

bool UStackOutlineActive::ActiveOutlineObject()
{
    UOutlineModule* Outline = UOutlineModule::Get();
    Outline->DoActive(StackSync::FindObjects(ObjectIDList, true));
    for (const auto& [FolderID, ChildIDs] : std::exchange(LiftedChildren, {})) {
        UOutlineFolder* Folder = Outline->FindFolder(FolderID);
        if (!Folder || !Folder->bActive)
            continue;
        for (UOutlineObject* Child : StackSync::FindObjects(ChildIDs))
            if (Child->GetOwnFolder() != Folder)
                Outline->SetOwnFolder(Child, Folder);
    }
    const bool bMoved = OutlineMoves::Apply(MoveList, true);
    TellScript(true);
    return bMoved;
}

bool UStackOutlineActive::DeleteOutlineObject()
{
    const OutlineObjectList Objects = StackSync::FindObjects(ObjectIDList, true);
    LiftedChildren.clear();
    if (!bDeleteChildren) {
        for (UOutlineObject* Object : Objects) {
            if (!Object->IsFolder() || !Object->bActive)
                continue;
            QStringList Children;
            for (const UOutlineObject* Child : Object->GetChildren())
                if (Child->bActive)
                    Children.append(Child->GetID());
            LiftedChildren.emplace_back(Object->GetID(), Children);
        }
    }
    UOutlineModule::Get()->DoDelete(Objects, !bDeleteChildren);
    const bool bMoved = OutlineMoves::Apply(MoveList, false);
    TellScript(false);
    return bMoved;
}

void UStackOutlineActive::TellScript(bool bNew) const
{
    const OutlineObjectList Objects = StackSync::FindObjects(ObjectIDList);
    UOutlineModule::Get()->UpdateFolderState(Objects, true);
    StackSync::TellScript(StackSync::ActorsOf(Objects), bNew ? EElementSyncType::New : EElementSyncType::Delete);
}

UStackOutlineChange::UStackOutlineChange(const QString& ObjectID, const QString& FolderID, const QString& SiblingID,
                                         int Mode)
{
    UOutlineModule* Outline = UOutlineModule::Get();
    UOutlineObject* Object = Outline->FindObject(ObjectID);
    if (!Object)
        return;
    OutlineObjectList Moved{Object};
    if (Object->bSelect) {
        const OutlineObjectList& Selection = Outline->GetSelectObjectList();
        const bool bAnyElement = std::ranges::any_of(Selection, [](const auto* Each) { return !Each->IsFolder(); });
        Moved.clear();
        for (UOutlineObject* Each : Selection)
            if (Each->IsFolder() != bAnyElement)
                AddOnce(Moved, Each);
    }
    MoveList = RecordMoves(Moved, FolderID, SiblingID, Mode);
}

bool UStackOutlineChange::OnUndo()
{
    return OutlineMoves::Apply(MoveList, false);
}

bool UStackOutlineChange::OnRedo()
{
    return OutlineMoves::Apply(MoveList, true);
}

bool UStackOutlineFreeze::OnRedo()
{
    for (UOutlineObject* Object : StackSync::FindObjects(ObjectIDList))
        UOutlineModule::Get()->DoFreeze(Object);
    return true;
}

bool UStackOutlineHide::OnRedo()
{
    for (UOutlineObject* Object : StackSync::FindObjects(ObjectIDList))
        UOutlineModule::Get()->DoHide(Object);
    return true;
}

UStackOutlineRename::UStackOutlineRename(QStringList&& InIDs, QStringList&& InNames)
{
    const QStringList IDs = std::exchange(InIDs, {});
    const QStringList Names = std::exchange(InNames, {});
    for (qsizetype Index = 0; Index < Names.size() && Index < IDs.size(); ++Index) {
        const UOutlineObject* Object = UOutlineModule::Get()->FindObject(IDs[Index]);
        RecordList.push_back({IDs[Index], Object ? Object->GetText() : QString(), Names[Index]});
    }
}

bool UStackOutlineRename::Rename(QString FOutlineRenameRecord::*Name) const
{
    for (const FOutlineRenameRecord& Record : RecordList)
        if (UOutlineObject* Object = UOutlineModule::Get()->FindObject(Record.ObjectID))
            Object->SetText(Record.*Name);
    return true;
}
