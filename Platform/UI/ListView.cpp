#include "Platform/UI/ListView.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/ListDrag.h"
#include "Platform/UI/TextBlock.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QScrollBar>

bool ListItemSet::Contains(const UObject* Item) const
{
    const auto Found = Members.find(Item);
    return Found != Members.end() && Found->second;
}

bool ListItemSet::Set(const UObject* Item, bool bMember)
{
    const bool bChanges = Item && Contains(Item) != bMember;
    if (bMember)
        Members[Item] = Item;
    else
        Members.erase(Item);
    return bChanges;
}

std::vector<const UObject*> ListItemSet::GetMembers() const
{
    std::vector<const UObject*> Result;
    std::ranges::transform(Members, std::back_inserter(Result), [](const auto& Each) { return Each.first; });
    return Result;
}

bool UListEntry::IsListItemSelected() const
{
    return List && List->IsItemSelected(Item.get());
}

UListView::UListView()
    : EntryHeight(Style::Size("RowHeight")),
      ScrollBar(new QScrollBar(Qt::Vertical, this)),
      NoticeIcon(new UImage({}, Style::Grid(4), "TextFaint")),
      NoticeText(new UTextBlock({}, EFontSize::Body, "TextMuted")),
      Notice(Column{Stretch{}, Align{Qt::AlignHCenter, NoticeIcon}, NoticeText, Stretch{}}.ToWidget()),
      Drag(std::make_unique<ListDrag>(*this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ScrollBar->setContextMenuPolicy(Qt::NoContextMenu);
    ScrollBar->setRange(0, 0);
    ScrollBar->setSingleStep(Style::Size("RowHeight"));
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    NoticeText->SetAutoWrap(true);
    NoticeText->SetJustification(Qt::AlignHCenter);
    Notice->setParent(this);
}

UListView::~UListView() = default;

void UListView::SetEntryHeight(int Height)
{
    EntryHeight = Height;
    RequestRefresh();
}

int UListView::GetBarRoom()
{
    return Style::Size("ScrollBar");
}

void UListView::SetEntrySpacing(int Pixels)
{
    EntrySpacing = Pixels;
    RequestRefresh();
}

void UListView::SetEmptyNotice(FPicture Icon, const FCaption& Text)
{
    NoticeIcon->SetPicture(std::move(Icon));
    NoticeText->SetText(Text);
}

void UListView::SetEmptyNoticeHeld(bool bHeld)
{
    if (std::exchange(bNoticeHeld, bHeld) != bHeld)
        RequestRefresh();
}

bool UListView::IsEmptyNoticeShown() const
{
    return Notice->GetVisibility() != EVisibility::Collapsed;
}

void UListView::RegenerateAllEntries()
{
    bRegenerate = true;
    RequestRefresh();
}

void UListView::SetItemSelection(const UObject* Item, bool bSelected)
{
    if (bSelected && (SelectionMode == ESelectionMode::None || IsItemSelected(Item)))
        return;
    if (bSelected && SelectionMode == ESelectionMode::Single)
        ClearSelection();
    if (!Selection.Set(Item, bSelected))
        return;
    if (UListEntry* Entry = FindEntry(Item))
        Entry->NativeOnItemSelectionChanged(bSelected);
}

void UListView::ClearSelection()
{
    for (const UObject* Item : Selection.GetMembers())
        SetItemSelection(Item, false);
}

void UListView::SetScrollOffset(int Offset)
{
    // The range must be that of the new items.
    if (bItemsChanged && Offset > 0)
        Refresh();
    ScrollBar->setValue(Offset);
}

int UListView::GetScrollOffset() const
{
    return ScrollBar->value();
}

void UListView::DetectDrag(UListEntry& Entry, const QMouseEvent& Press)
{
    Drag->Watch(Entry, Entry.mapTo(this, Press.position()));
}

bool UListView::IsDragging() const
{
    return Drag->IsDragging();
}

QSize UListView::sizeHint() const
{
    return {Style::Grid(24), Style::Grid(24)};
}

void UListView::RequestRefresh()
{
    if (!std::exchange(bItemsChanged, true))
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

void UListView::NativeTick(float DeltaSeconds)
{
    Drag->Tick(DeltaSeconds);
}

bool UListView::NativeOnMouseWheel(const QWheelEvent& Event)
{
    constexpr int RowsPerNotch = 3;
    const int ByNotches =
        Event.angleDelta().y() * RowsPerNotch * ScrollBar->singleStep() / QWheelEvent::DefaultDeltasPerStep;
    SetScrollOffset(GetScrollOffset() - ByNotches);
    return ScrollBar->maximum() > 0;
}

bool UListView::event(QEvent* Event)
{
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::Show || Type == QEvent::Resize || (Type == QEvent::LayoutRequest && bItemsChanged))
        Refresh();
    if (Type == QEvent::Hide)
        Drag->Cancel();
    return UUserWidget::event(Event);
}

void UListView::Refresh()
{
    if (!isVisible() || bRefreshing)
        return;
    const QScopedValueRollback Refreshing(bRefreshing, true);
    const bool bNewItems = std::exchange(bItemsChanged, false);
    if (bNewItems)
        ShownItems = GetShownItems();

    // The bar's room is always kept, so that tiles do not jump when it appears.
    const int BarWidth = GetBarRoom();
    Cells = GetCells(width() - BarWidth);
    const int Rows = (static_cast<int>(ShownItems.size()) + Cells.Columns - 1) / Cells.Columns;
    ScrollBar->setGeometry(width() - BarWidth, 0, BarWidth, height());
    ScrollBar->setPageStep(height());
    ScrollBar->setMaximum(std::max(0, Rows * GetRowPitch() - EntrySpacing - height()));
    ScrollBar->setVisible(ScrollBar->maximum() > 0);
    Notice->setGeometry(rect());
    Notice->SetVisibility(ShownItems.empty() && !bNoticeHeld ? EVisibility::HitTestInvisible : EVisibility::Collapsed);
    PlaceEntries();
    const QSize Extent(ScrollBar->maximum(), height());
    if (bNewItems || Extent != std::exchange(ReportedExtent, Extent))
        ReportScroll();
}

int UListView::GetDistanceBelow() const
{
    return ScrollBar->maximum() - ScrollBar->value();
}

void UListView::Scrolled()
{
    if (bRefreshing)
        return;
    // New items are still to be shown, and this may be the handler of an entry that one of them will take.
    if (!bItemsChanged)
        Refresh();
    ReportScroll();
}

void UListView::ReportScroll()
{
    const float Offset = static_cast<float>(GetScrollOffset());
    const float Range = static_cast<float>(ScrollBar->maximum());
    OnListViewScrolled.Broadcast(Offset / GetRowPitch() * Cells.Columns, (Range - Offset) / (Range + height()));
}

void UListView::PlaceEntries()
{
    const int Count = static_cast<int>(ShownItems.size());
    const int Top = GetScrollOffset();
    const int First = std::min(Count, Top / GetRowPitch() * Cells.Columns);
    const int End = std::min(Count, ((Top + height() - 1) / GetRowPitch() + 1) * Cells.Columns);
    ReleaseEntriesOutside(std::span(ShownItems).subspan(First, End - First));

    const bool bAnew = std::exchange(bRegenerate, false);
    for (int Index = First; Index < End && NewEntry; ++Index) {
        const FListItem& Item = ShownItems[Index];
        UListEntry* Entry = FindEntry(Item.get());
        const bool bNeedsItem = bAnew || !Entry;
        if (!Entry)
            Entry = TakeEntry(Item);
        const QPoint Corner(Index % Cells.Columns * (Cells.Size.width() + EntrySpacing),
                            Index / Cells.Columns * GetRowPitch() - Top);
        Entry->setGeometry({Corner, Cells.Size});
        if (bNeedsItem)
            Entry->NativeOnListItemObjectSet(Item);
    }
    for (UListEntry* Entry : Entries)
        if (Entry->isHidden() == (Entry->Item != nullptr))
            Entry->SetShown(Entry->Item != nullptr);
}

void UListView::ReleaseEntriesOutside(std::span<const FListItem> InSight)
{
    for (UListEntry* Entry : Entries) {
        if (!Entry->Item || std::ranges::find(InSight, Entry->Item) != InSight.end())
            continue;
        if (Drag->IsSource(*Entry)) {
            // Hiding it would end Qt's grab of the pointer.
            Entry->move(0, -Entry->height());
            continue;
        }
        Drag->Forget(*Entry);
        Entry->NativeOnEntryReleased();
        Entry->Item.reset();
    }
}

UListEntry* UListView::TakeEntry(const FListItem& Item)
{
    UListEntry* Entry = nullptr;
    if (const auto Free = std::ranges::find(Entries, nullptr, &UListEntry::Item); Free != Entries.end()) {
        Entry = *Free;
    } else {
        Entry = Entries.emplace_back(NewEntry());
        Entry->setParent(this);
        Entry->List = this;
        Entry->NativeOnInitialized();
    }
    Entry->Item = Item;
    return Entry;
}

UListEntry* UListView::FindEntry(const UObject* Item) const
{
    const auto Found = std::ranges::find(Entries, Item, [](const UListEntry* Entry) { return Entry->Item.get(); });
    return Item && Found != Entries.end() ? *Found : nullptr;
}

void UTileView::SetEntryWidth(int SmallestWidth)
{
    EntryWidth = SmallestWidth;
    RequestRefresh();
}

UListView::FCells UTileView::GetCells(int Width) const
{
    const int Columns = std::max(1, (Width + EntrySpacing) / std::max(1, EntryWidth + EntrySpacing));
    const int CellWidth = (Width + EntrySpacing) / Columns - EntrySpacing;
    return {Columns, {CellWidth, EntryHeight + std::max(0, CellWidth - EntryWidth)}};
}

void UTreeView::SetItemExpansion(const UObject* Item, bool bExpanded)
{
    if (!Expansion.Set(Item, bExpanded))
        return;
    RequestRefresh();
    if (UListEntry* Entry = GetEntryWidgetFromItem(Item))
        Entry->NativeOnItemExpansionChanged(bExpanded);
}

std::vector<FListItem> UTreeView::GetShownItems() const
{
    std::vector<FListItem> Shown;
    std::vector<FListItem> Waiting(GetListItems().rbegin(), GetListItems().rend());
    while (!Waiting.empty()) {
        const FListItem& Item = Shown.emplace_back(std::move(Waiting.back()));
        Waiting.pop_back();
        if (!IsItemExpanded(Item.get()))
            continue;
        const std::vector<FListItem> Children = OnGetChildrenInternal(Item);
        Waiting.insert(Waiting.end(), Children.rbegin(), Children.rend());
    }
    return Shown;
}
