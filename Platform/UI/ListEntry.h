#pragma once

#include "Platform/UI/UserWidget.h"

class UListView;

using FListItem = std::shared_ptr<UObject>;

// The widget that shows one item of a list for as long as that item is in sight, and another item afterwards. So
// whatever finishes later (a menu, a dialog, a download) must keep the item, not the entry.
class UListEntry : public UUserWidget {
public:
    // Null while the entry waits in the pool, or when the item is no T.
    template <class T = UObject>
    std::shared_ptr<T> GetListItem() const
    {
        return std::dynamic_pointer_cast<T>(Item);
    }

    UListView* GetOwningListView() const { return List; }
    bool IsListItemSelected() const;

protected:
    // Once, when the entry knows its list.
    virtual void NativeOnInitialized() {}
    // Each time the entry is given an item; it must set everything that it shows.
    virtual void NativeOnListItemObjectSet(const FListItem& /*NewItem*/) {}
    virtual void NativeOnItemSelectionChanged(bool /*bSelected*/) {}
    // In a tree, after the item has been opened or closed.
    virtual void NativeOnItemExpansionChanged(bool /*bExpanded*/) {}
    // Before it loses its item.
    virtual void NativeOnEntryReleased() {}

    // A drag within the list; see UListView::DetectDrag. The first and the last are called on the entry that was
    // pressed, the others on the entry under the pointer. A drag that is not dropped is cancelled.
    virtual bool NativeOnDragDetected() { return false; }
    virtual void NativeOnDragEnter() {}
    virtual void NativeOnDragOver(QPointF /*LocalPosition*/) {}
    virtual void NativeOnDragLeave() {}
    virtual bool NativeOnDrop() { return false; }
    virtual void NativeOnDragCancelled() {}

    // An entry is met by the pointer and paints over its whole cell.
    bool IsBareContainer() const override { return false; }

private:
    friend class UListView;
    friend class UTreeView;
    friend class ListDrag;

    UListView* List = nullptr;
    FListItem Item;
};
