#include "ViewBase/List/BaseItemView.h"

UBaseItemView::UBaseItemView()
{
    ColorMap[EViewStyleStateType::Normal] = Colors::Transparent;
    LayoutItem(BDRBackground).AttachTo(this);
    // The cell decides the size, whatever the content asks for.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
}

void UBaseItemView::SetContent(const LayoutItem& Content)
{
    ColorMap = ThemedColorMap("Clear", "Hover", "AccentSoft", "AccentSoftHover");
    BDRBackground->SetBrush(FBrush::Themed("Clear", "Clear", "Radius"));
    Content.AttachTo(BDRBackground);
}

void UBaseItemView::SetStyleState(bool bHovered, bool bSelected)
{
    if (const FLinearColor* Color = FindValue(ColorMap, GetStyleState(bHovered, bSelected)))
        BDRBackground->SetBrushColor(*Color);
}

void UBaseItemView::NativeOnListItemObjectSet(const FListItem& /*NewItem*/)
{
    SetStyleState(IsHovered(), IsListItemSelected());
}

void UBaseItemView::NativeOnItemSelectionChanged(bool bSelected)
{
    SetStyleState(IsHovered(), bSelected);
}

void UBaseItemView::NativeOnMouseEnter()
{
    SetStyleState(true, IsListItemSelected());
}

void UBaseItemView::NativeOnMouseLeave()
{
    SetStyleState(false, IsListItemSelected());
}

bool UBaseItemView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    const bool bLeft = Event.button() == Qt::LeftButton;
    if (!bEnableClick || !(bLeft || (bEnableRight && Event.button() == Qt::RightButton)))
        return false;
    PressedButton = Event.button();
    if (bLeft && bDetectDrag)
        GetOwningListView()->DetectDrag(*this, Event);
    return true;
}

bool UBaseItemView::NativeOnMouseMove(const QMouseEvent& /*Event*/)
{
    if (GetOwningListView()->IsDragging())
        PressedButton = Qt::NoButton;
    return false;
}

bool UBaseItemView::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    if (std::exchange(PressedButton, Qt::NoButton) != Event.button() || !rect().contains(Event.position().toPoint()))
        return bEnableClick;
    SetStyleState(true, IsListItemSelected());
    if (Event.button() == Qt::LeftButton)
        CustomClick();
    else
        RightClick();
    return true;
}

bool UBaseItemView::NativeOnMouseButtonDoubleClick(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton)
        return false;
    NoticeDoubleClick();
    return true;
}
