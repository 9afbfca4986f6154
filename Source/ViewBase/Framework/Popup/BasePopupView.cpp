#include "ViewBase/Framework/Popup/BasePopupView.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/CloseButton.h"
#include "ViewBase/Framework/Placement.h"

void UBasePopupView::Close()
{
    if (UBaseMainView* Main = UBaseMainView::Get())
        Main->ClosePopup(PopupType);
}

void UBasePopupView::SetContent(const LayoutItem& Content, FVector2D Size)
{
    SZBRoot = new USizeBox(Size, NewCard(Content));
    LayoutItem(SZBRoot).AttachTo(this);
}

void UBasePopupView::SetDialogContent(UTextBlock* Title, const LayoutItem& Body, FVector2D Size)
{
    ShowType = EViewPopupShowType::Modal;
    ModalCoverType = EViewPopupCoverType::Transparency;
    setFocusPolicy(Qt::ClickFocus);
    BTNClose = NewCloseButton({this, &UBasePopupView::Close});
    SetContent(Column{Row{Fill{Title}, BTNClose}, Fill{Body}}
                   .Spacing(Style::Grid(2))
                   .Padding(Style::Grid(3), Style::Grid(2.5)),
               Size);
}

void UBasePopupView::SetCanDismiss(bool bCan)
{
    bCanDismiss = bCan;
    if (BTNClose)
        BTNClose->SetVisibility(bCan ? EVisibility::Visible : EVisibility::Hidden);
}

void UBasePopupView::Show(FVector2D Position)
{
    ShowPosition = Position;
    NativeShow(Position);
    SetVisibility(ShowType == EViewPopupShowType::Tip ? EVisibility::HitTestInvisible : EVisibility::Visible);
    raise();
    if (ShowType == EViewPopupShowType::Modal && !isAncestorOf(window()->focusWidget()))
        setFocus();
    if (bAutoPlace)
        UpdateShowType();
}

void UBasePopupView::UpdateShowType()
{
    const int Margin = Style::Grid(0.5);
    const QRect Area = parentWidget()->rect().adjusted(Margin, Margin, -Margin, -Margin);
    QSize Size = sizeHint().expandedTo(minimumSize()).boundedTo(Area.size());
    if (hasHeightForWidth())
        Size.setHeight(std::min(heightForWidth(Size.width()), Area.height()));

    if (ShowType == EViewPopupShowType::Modal)
        setGeometry(Placement::Centered(Size, Area));
    else
        setGeometry(Placement::AtPoint(Size, ToPoint(ShowPosition + TipOffset).toPoint(), ShowDirType, Area));
}

bool UBasePopupView::event(QEvent* Event)
{
    if (Event->type() == QEvent::LayoutRequest && isVisible() && parentWidget())
        UpdateShowType();
    return UUserWidget::event(Event);
}

// Tab goes round within a modal popup, and never to what lies under its cover.
bool UBasePopupView::focusNextPrevChild(bool bNext)
{
    if (ShowType != EViewPopupShowType::Modal)
        return UUserWidget::focusNextPrevChild(bNext);

    const auto Step = [&](QWidget* From) { return bNext ? From->nextInFocusChain() : From->previousInFocusChain(); };
    QWidget* const Start = focusWidget() ? focusWidget() : this;
    for (QWidget* Each = Step(Start); Each != Start; Each = Step(Each)) {
        const bool bTakesTab = (Each->focusPolicy() & Qt::TabFocus) && !Each->focusProxy();
        if (bTakesTab && isAncestorOf(Each) && Each->isVisible() && Each->isEnabled()) {
            Each->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}
