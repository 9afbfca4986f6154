#pragma once

#include "Module/Stack/StackOperation.h"

#include <QStringList>

// One object moved from one place of the outline to another. Mode 1 puts it before its sibling, 0 after.
struct FOutlineMoveRecord {
    QString ObjectID;
    QString OldFolderID;
    QString NewFolderID;
    QString OldSiblingID;
    QString NewSiblingID;
    int Mode = 0;
};

struct FOutlineRenameRecord {
    QString ObjectID;
    QString OldName;
    QString NewName;
};

// Deletes objects of the outline or brings them back; or makes a folder around the selection.
class UStackOutlineActive : public UStackOperation {
public:
    // With bDeleteChildren a deleted folder takes what it holds along; without, that moves up into its own folder.
    UStackOutlineActive(QStringList&& InIDs, bool bInActiveOnRedo, bool bInDeleteChildren);
    // A new folder, in the folder of the selection, that takes the selected objects in.
    explicit UStackOutlineActive(QString&& FolderName);

    bool OnUndo() override { return bActiveOnRedo ? DeleteOutlineObject() : ActiveOutlineObject(); }
    bool OnRedo() override { return bActiveOnRedo ? ActiveOutlineObject() : DeleteOutlineObject(); }

    const QStringList& GetObjectIDs() const { return ObjectIDList; }

private:
    bool ActiveOutlineObject();
    bool DeleteOutlineObject();
    void TellScript(bool bNew) const;

    QStringList ObjectIDList;
    bool bActiveOnRedo = false;
    bool bDeleteChildren = false;
    std::vector<FOutlineMoveRecord> MoveList;
    // What each deleted folder held when it was deleted, in its order; it goes back in when the folder comes back.
    std::vector<std::pair<QString, QStringList>> LiftedChildren;
};

// Moves an object, or the selection that it belongs to, beside a sibling or into a folder.
class UStackOutlineChange : public UStackOperation {
public:
    UStackOutlineChange(const QString& ObjectID, const QString& FolderID, const QString& SiblingID, int Mode);

    bool OnUndo() override;
    bool OnRedo() override;

private:
    std::vector<FOutlineMoveRecord> MoveList;
};

// Each toggles the flag of the objects, and undo toggles it again.
class UStackOutlineFreeze : public UStackOperation {
public:
    explicit UStackOutlineFreeze(QStringList&& InIDs) : ObjectIDList(std::move(InIDs)) {}

    bool OnUndo() override { return OnRedo(); }
    bool OnRedo() override;

private:
    QStringList ObjectIDList;
};

class UStackOutlineHide : public UStackOperation {
public:
    explicit UStackOutlineHide(QStringList&& InIDs) : ObjectIDList(std::move(InIDs)) {}

    bool OnUndo() override { return OnRedo(); }
    bool OnRedo() override;

private:
    QStringList ObjectIDList;
};

// The names pair with the ids by their place.
class UStackOutlineRename : public UStackOperation {
public:
    UStackOutlineRename(QStringList&& InIDs, QStringList&& InNames);

    bool OnUndo() override { return Rename(&FOutlineRenameRecord::OldName); }
    bool OnRedo() override { return Rename(&FOutlineRenameRecord::NewName); }

private:
    bool Rename(QString FOutlineRenameRecord::*Name) const;

    std::vector<FOutlineRenameRecord> RecordList;
};

namespace OutlineMoves {

// Backward goes from the last record to the first, each back before its old sibling. False when a folder is gone.
bool Apply(const std::vector<FOutlineMoveRecord>& Moves, bool bForward);

} // namespace OutlineMoves
