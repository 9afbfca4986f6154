#pragma once

#include "Platform/Core/Object.h"

#include <memory>
#include <optional>
#include <vector>

// A node of a tree that a tree view shows. Nodes are made with std::make_shared; a parent keeps its children alive.
class UTreeBaseData : public UObject, public std::enable_shared_from_this<UTreeBaseData> {
public:
    // False when this node is Target or above it, so that the move would put it inside its own subtree.
    // Without bRecursive only Target and its parent are looked at.
    bool CanAttachTo(const UTreeBaseData* Target, bool bRecursive = true) const;

    // Moves this node to the end of the parent's children, or to Index among those that are left once it has been
    // taken out. Does nothing where CanAttachTo refuses.
    void AttachTo(UTreeBaseData* NewParent, std::optional<int> Index = std::nullopt);
    // A node that nothing else holds is freed by this.
    void DetachFromParent();

    // Sets the level of this node and of all below it.
    void UpdateLevel();

    // Null at a root. Both links change only through AttachTo and DetachFromParent; children may be reordered.
    WeakObject<UTreeBaseData> Parent;
    std::vector<std::shared_ptr<UTreeBaseData>> ChildList;
    QString ID;
    // A node that is not active stays in the tree, so that undo can bring it back, but views do not list it.
    bool bActive = true;
    // 0 at a root.
    int Level = 0;

protected:
    virtual void NativeChildOnAdd(UTreeBaseData* /*Child*/) {}
    virtual void NativeChildOnRemove(UTreeBaseData* /*Child*/) {}
};
