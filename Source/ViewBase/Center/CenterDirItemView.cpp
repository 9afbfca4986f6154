#include "ViewBase/Center/CenterDirItemView.h"

#include "ModuleBase/Center/CenterRecords.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"

#include <QMouseEvent>

namespace {

constexpr int ArrowSize = 16;
constexpr int IconSize = 16;

int GetIndent(int Level)
{
    return Style::Grid(1) + Level * Style::Grid(2);
}

} // namespace

UCenterDirItemView::UCenterDirItemView()
    : IMGArrow(new UImage("chevron-right", ArrowSize, "TextMuted")), TBKName(new UTextBlock)
{
    SetContent(Row{IMGArrow, new UImage("folder", IconSize, "TextMuted"), Fill{TBKName}}.Spacing(Style::Grid(0.5)));
}

void UCenterDirItemView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    const std::shared_ptr<UCenterDir> Dir = GetListItem<UCenterDir>();
    if (!Dir)
        return;
    setObjectName("Dir:" + Dir->DirName);
    BDRBackground->layout()->setContentsMargins(GetIndent(Dir->Level), 0, Style::Grid(1), 0);
    TBKName->SetText(Dir->DirName);
    const auto* Tree = Cast<UTreeView>(GetOwningListView());
    const bool bHasChildren = !Dir->ChildList.empty();
    IMGArrow->SetPicture(Tree && Tree->IsItemExpanded(Dir.get()) ? "chevron-down" : "chevron-right");
    IMGArrow->SetTint(bHasChildren ? Style::Color("TextMuted") : Colors::Transparent);
}

bool UCenterDirItemView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    bArrowPressed = Event.button() == Qt::LeftButton && _IsOnArrow(Event.position());
    return UBaseItemView::NativeOnMouseButtonDown(Event);
}

bool UCenterDirItemView::_IsOnArrow(QPointF Position) const
{
    const std::shared_ptr<UCenterDir> Dir = GetListItem<UCenterDir>();
    return Dir && Position.x() < GetIndent(Dir->Level) + ArrowSize + Style::Grid(0.5);
}

void UCenterDirItemView::CustomClick()
{
    const std::shared_ptr<UCenterDir> Dir = GetListItem<UCenterDir>();
    auto* Tree = Cast<UTreeView>(GetOwningListView());
    if (!Dir || !Tree)
        return;
    if (std::exchange(bArrowPressed, false) && !Dir->ChildList.empty()) {
        Tree->SetItemExpansion(Dir.get(), !Tree->IsItemExpanded(Dir.get()));
        return;
    }
    const bool bWasSelected = Tree->IsItemSelected(Dir.get());
    Tree->ClearSelection();
    Tree->SetItemSelection(Dir.get(), !bWasSelected);
    const auto* Panel = Cast<IPanelOwnership>(Tree);
    if (auto* Owner = Panel ? dynamic_cast<ICenterDirOwner*>(Panel->OwnView.data()) : nullptr)
        Owner->DirOnPicked(bWasSelected ? nullptr : Dir.get());
}
