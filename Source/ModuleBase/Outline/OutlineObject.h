#pragma once

#include "Common/Tree/TreeBaseData.h"

#include <QStringList>

class AElementActor;
class UOutlineElement;
class UOutlineFolder;
class UOutlineObject;

// Nodes never leave their tree, not even deleted ones, so these pointers hold for as long as the level.
using OutlineObjectList = std::vector<UOutlineObject*>;
using OutlineFolderList = std::vector<UOutlineFolder*>;

// A node of the outline: an element or a folder. UOutlineModule makes them and changes their flags.
class UOutlineObject : public UTreeBaseData {
public:
    ~UOutlineObject() override;

    // Each is null for a node of the other kind.
    UOutlineElement* GetElement();
    UOutlineFolder* GetFolder();

    QString GetID() const { return ID; }
    QString GetText() const { return Text; }
    bool IsFolder() const { return bFolder; }
    bool IsHide() const { return bHide; }
    bool IsFreeze() const { return bFreeze; }
    // Tells the view.
    void SetText(const QString& NewText);

    // Null for the top folder.
    UOutlineFolder* GetOwnFolder() const;
    // Empty for the top folder and for its children.
    QString GetOwnID() const;
    // Of the next or the previous child of its folder, deleted or not; empty when there is none.
    QString GetSiblingID(bool bNext) const;
    // With the deleted ones.
    OutlineObjectList GetChildren() const;
    // All below this node, each folder before its children. bOnlyActive leaves out what is deleted, with its contents.
    OutlineObjectList GetDescendants(bool bOnlyActive) const;

    // Moves the node beside a sibling of its own kind. Without one, a folder goes behind the other folders and an
    // element to the end. False when a folder would end up inside itself.
    bool SetOwnFolder(UOutlineFolder* Folder, const UOutlineObject* Sibling = nullptr, bool bBefore = false);

    // Makes the node inactive. With bMoveChildren a folder first lifts its active children to the end of its own
    // folder, and adds their ids to OutIDs. Without, they stay inside it as they are.
    void Delete(QStringList& OutIDs, bool bMoveChildren);

    const bool bFolder;
    QString Text;
    bool bSelect = false;
    // Of a folder: all its children are.
    bool bHide = false;
    bool bFreeze = false;
    // Its place as it was saved. Folders and elements are counted apart.
    int InitIndex = 0;

protected:
    UOutlineObject(bool bInFolder, QString InText);

private:
    // -1 when it is no child of that folder.
    int IndexIn(const UTreeBaseData& Folder) const;
};

class UOutlineElement : public UOutlineObject {
public:
    UOutlineElement(QString InText, AElementActor* Actor);

    // Null once the actor has been destroyed.
    AElementActor* GetActor() const { return OwnActor; }
    // Brings the actor's flags and its look in line with this node.
    void UpdateActor() const;

    const WeakObject<AElementActor> OwnActor;
};

class UOutlineFolder : public UOutlineObject {
public:
    explicit UOutlineFolder(QString InText) : UOutlineObject(true, std::move(InText)) {}

    bool IsFold() const { return bFold; }

    bool bFold = false;
    // They mostly come first, but those that a deletion has lifted come last.
    int ChildFolderCount = 0;

protected:
    void NativeChildOnAdd(UTreeBaseData* Child) override;
    void NativeChildOnRemove(UTreeBaseData* Child) override;
};

// One hit of a search, which the view lists in place of the node.
class UOutlineSearch : public UTreeBaseData {
public:
    WeakObject<UOutlineObject> Object;
};
