#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Strings.h"

#include <unordered_map>

// What changed on the nodes of a notice.
enum class EOutlineNotice { Text = 1, Fold, Hide, Select, Freeze };

enum class EOutlineSelectMode {
    // That node alone; or nothing, when it was the whole selection.
    Single,
    // All from the first selected node to that one.
    Range,
    Toggle,
    // The elements of its kind beside an element, or all elements in a folder.
    Group,
};

// The tree of everything that is placed in the scene, and the scene's selection. It records nothing for undo.
class UOutlineModule : public ManagerComponent<UOutlineModule> {
public:
    // A null folder is the top folder. Null for an actor that has been registered before. The view is not told:
    // a caller that has added nodes calls RefreshFolderList.
    UOutlineElement* RegisterActor(AElementActor* Actor, const QString& Name, UOutlineFolder* Folder = nullptr);
    // For an actor that is being destroyed. Its node stays in the tree, inactive.
    bool IC_UnregisterActor(AElementActor* Actor);
    // With a GUID it restores a saved folder, and leaves the states of the folders above it alone.
    UOutlineFolder* CreateFolder(const QString& Name, UOutlineFolder* Owner = nullptr, const QString& GUID = {});
    // Ends the restoring of a saved tree: sorts every folder by InitIndex, and works out the folders' states.
    void SortRestoredTree();
    // It takes the id from any other node that has it.
    void SetObjectID(UOutlineObject& Object, const QString& ID);

    UOutlineFolder* GetTopFolder() const { return TopFolderNode.get(); }
    // Each gives null when there is none. Deleted nodes are found too, and ids ignore case.
    UOutlineObject* FindObject(const QString& ID) const;
    UOutlineFolder* FindFolder(const QString& ID) const;
    UOutlineElement* FindElement(const AElementActor* Actor) const;
    // Those that are not deleted, oldest first.
    std::vector<AElementActor*> GetActorList() const;
    // The ids of the active ones, and of all that is active inside them, each once.
    static QStringList GetObjectIDs(const OutlineObjectList& Objects);

    // Gives the folder that held the object before; without an object, the one that holds Folder.
    UOutlineFolder* SetOwnFolder(UOutlineObject* Object, UOutlineFolder* Folder,
                                 const UOutlineObject* Sibling = nullptr, bool bBefore = false);
    // See UOutlineObject::Delete.
    void DoDelete(OutlineObjectList Objects, bool bMoveChildren);
    void DoActive(OutlineObjectList Objects);
    // Tells the view that the children of all folders may have changed.
    void RefreshFolderList() const;

    // What is frozen or deleted is never selected. False when there is no such node.
    bool DoSelect(UOutlineObject* Object, EOutlineSelectMode Mode = EOutlineSelectMode::Single);
    bool DoSelectByActor(const AElementActor* Actor) { return DoSelect(FindElement(Actor)); }
    void ClearSelect();
    // The first is the anchor of a range.
    const OutlineObjectList& GetSelectObjectList() const { return SelectObjectList; }
    const std::vector<AElementActor*>& GetSelectActorList() const { return SelectActorList; }
    // The folder that a new group of the selection belongs in; null for the top folder, or when there is no one folder.
    UOutlineFolder* GetSelectFolder() const;

    // Each toggles the node with all that is inside it; null toggles the selected nodes.
    void DoHide(UOutlineObject* Object);
    void DoFreeze(UOutlineObject* Object);
    void DoFold(UOutlineFolder* Folder) const;
    // From the objects upwards, a folder becomes hidden or frozen exactly when it has children and all of them are.
    void UpdateFolderState(const OutlineObjectList& Objects, bool bNotify) const;

    // With the folders whose children have changed.
    Delegate<void(OutlineFolderList)> OnChangeChild;
    Delegate<void(OutlineObjectList, EOutlineNotice)> OnObjectNotice;
    // The selection may have changed.
    MulticastDelegate<> OnSelectChange;

protected:
    void BeginPlay() override;

private:
    friend class UOutlineObject;

    // The nodes whose flags an operation has changed.
    struct FStateChanges {
        OutlineObjectList Hide;
        OutlineObjectList Freeze;
    };

    void ForgetID(const UOutlineObject& Object);

    // Without a notice.
    void Deselect(UOutlineObject& Object);
    void SetSelection(OutlineObjectList Selection);
    OutlineObjectList GetRangeTo(UOutlineObject& Object) const;

    OutlineObjectList GetToggleTargets(UOutlineObject* Object) const;
    static void RecomputeFoldersAbove(const OutlineObjectList& Objects, FStateChanges& Changes);
    void NoticeIfAny(const OutlineObjectList& Objects, EOutlineNotice Kind) const;

    std::unordered_map<QString, UOutlineObject*, Strings::HashIgnoreCase, Strings::EqualIgnoreCase> GUIDMap;
    OrderedMap<const AElementActor*, UOutlineElement*> ElementMap;
    OutlineObjectList SelectObjectList;
    std::vector<AElementActor*> SelectActorList;
    std::shared_ptr<UOutlineFolder> TopFolderNode;
};
