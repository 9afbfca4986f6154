#pragma once

#include "Platform/UI/Caption.h"
#include "Platform/UI/ListEntry.h"
#include "Platform/UI/Picture.h"

#include <unordered_map>

class ListDrag;
class QScrollBar;
class UImage;
class UTextBlock;

enum class ESelectionMode { None, Single, Multi };

// Marks items without keeping them alive.
class ListItemSet {
public:
    bool Contains(const UObject* Item) const;
    // Says whether that changed anything.
    bool Set(const UObject* Item, bool bMember);
    std::vector<const UObject*> GetMembers() const;

private:
    std::unordered_map<const UObject*, QPointer<const UObject>> Members;
};

// Rows of one height. Only the items in sight have an entry, so the length of the list costs next to nothing. A change
// of the items reaches the entries before the next painting, never under a running handler. Only code selects.
class UListView : public UUserWidget {
public:
    UListView();
    ~UListView() override;

    // Before the first items are shown.
    template <std::derived_from<UListEntry> Entry>
    void SetEntryClass()
    {
        NewEntry = [] { return new Entry; };
    }
    void SetEntryHeight(int Height);
    void SetEntrySpacing(int Pixels);
    // The room at the right that is always kept for the scroll bar: the entries end this far from the list's edge.
    static int GetBarRoom();
    // What the list shows while it has no items: that it is empty, or why.
    void SetEmptyNotice(FPicture Icon, const FCaption& Text);
    // While items are on their way the list is not yet known to be empty, and says nothing.
    void SetEmptyNoticeHeld(bool bHeld);
    bool IsEmptyNoticeShown() const;

    // Null items are left out. An item may be in the list only once.
    template <std::ranges::range Range = std::vector<FListItem>>
    void SetListItems(const Range& NewItems)
    {
        std::vector<FListItem> Present;
        std::ranges::copy_if(NewItems, std::back_inserter(Present), [](const auto& Item) { return Item != nullptr; });
        Items = std::move(Present);
        RequestRefresh();
    }
    void ClearListItems() { SetListItems({}); }
    const std::vector<FListItem>& GetListItems() const { return Items; }
    int GetNumItems() const { return static_cast<int>(Items.size()); }

    // Null when the item is not in sight.
    template <class Entry = UListEntry>
    Entry* GetEntryWidgetFromItem(const UObject* Item) const
    {
        return Cast<Entry>(FindEntry(Item));
    }
    // Gives every entry its item anew.
    void RegenerateAllEntries();

    void SetItemSelection(const UObject* Item, bool bSelected);
    void ClearSelection();
    bool IsItemSelected(const UObject* Item) const { return Selection.Contains(Item); }

    void ScrollToTop() { SetScrollOffset(0); }
    // The pixels of content below the view.
    int GetDistanceBelow() const;
    // In pixels.
    void SetScrollOffset(int Offset);
    int GetScrollOffset() const;

    // For an entry, from a left press: a drag begins when the pointer has moved far enough with the button held.
    void DetectDrag(UListEntry& Entry, const QMouseEvent& Press);
    bool IsDragging() const;

    QSize sizeHint() const override;

    ESelectionMode SelectionMode = ESelectionMode::Single;
    // The index of the first item in sight, with its fraction, and the share of the content that lies below the view.
    // Also raised when new items or a new size have moved the end of the content, so that a list which fits in its view
    // can still ask for more.
    MulticastDelegate<float, float> OnListViewScrolled;

protected:
    struct FCells {
        int Columns = 1;
        QSize Size;
    };

    // How entries divide a width.
    virtual FCells GetCells(int Width) const { return {1, {Width, EntryHeight}}; }
    // The items in the order in which they are shown.
    virtual std::vector<FListItem> GetShownItems() const { return Items; }
    void RequestRefresh();

    void NativeTick(float DeltaSeconds) override;
    bool NativeOnMouseWheel(const QWheelEvent& Event) override;
    bool IsBareContainer() const override { return false; }
    bool event(QEvent* Event) override;

    int EntryHeight;
    int EntrySpacing = 0;

private:
    friend class ListDrag;

    void Refresh();
    void PlaceEntries();
    void ReleaseEntriesOutside(std::span<const FListItem> InSight);
    UListEntry* TakeEntry(const FListItem& Item);
    UListEntry* FindEntry(const UObject* Item) const;
    void Scrolled();
    void ReportScroll();
    int GetRowPitch() const { return std::max(1, Cells.Size.height() + EntrySpacing); }

    std::function<UListEntry*()> NewEntry;
    std::vector<FListItem> Items;
    std::vector<FListItem> ShownItems;
    ListItemSet Selection;
    // Those without an item are the pool.
    std::vector<UListEntry*> Entries;
    FCells Cells;
    bool bItemsChanged = false;
    bool bRegenerate = false;
    bool bRefreshing = false;
    bool bNoticeHeld = false;
    QSize ReportedExtent;

    QScrollBar* ScrollBar;
    UImage* NoticeIcon;
    UTextBlock* NoticeText;
    UWidget* Notice;
    std::unique_ptr<ListDrag> Drag;
};

// As many tiles to a row as fit. They share the width that is left over, and grow in height by as much.
class UTileView : public UListView {
public:
    void SetEntryWidth(int SmallestWidth);

protected:
    FCells GetCells(int Width) const override;

private:
    int EntryWidth = 128;
};

// The list's items are the roots. Entries indent themselves.
class UTreeView : public UListView {
public:
    void SetItemExpansion(const UObject* Item, bool bExpanded);
    bool IsItemExpanded(const UObject* Item) const { return Expansion.Contains(Item); }
    // After the children of an item have changed.
    using UListView::RequestRefresh;

protected:
    virtual std::vector<FListItem> OnGetChildrenInternal(const FListItem& Item) const = 0;
    std::vector<FListItem> GetShownItems() const override;

private:
    ListItemSet Expansion;
};
