#include "ViewBase/Framework/Page/FloatingPanelWidget.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/CloseButton.h"
#include "ViewBase/Framework/Placement.h"

namespace {

constexpr int TitleHeight = 40;
constexpr int GripThickness = 6;
// Between the pointer and a panel that opens beside it.
constexpr int PointerGap = 24;

Qt::CursorShape GetCursor(Qt::Edges Edges)
{
    if (Edges == (Qt::TopEdge | Qt::LeftEdge) || Edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (!(Edges & (Qt::LeftEdge | Qt::RightEdge)))
        return Qt::SizeVerCursor;
    return Edges & (Qt::TopEdge | Qt::BottomEdge) ? Qt::SizeBDiagCursor : Qt::SizeHorCursor;
}

} // namespace

UFloatingPanelWidget::UFloatingPanelWidget(UBasePageView& Page, UWidget* Side)
    : ContentPage(Page),
      IMGIcon(new UImage({}, Style::Size("Icon"), "TextMuted")),
      TBKName(new UTextBlock({}, EFontSize::Body, "TextStrong"))
{
    Page.FloatingPanel = this;
    SetTitle(Page.Icon, Page.Title);
    UWidget* BTNClose = NewCloseButton({this, [this] { UBaseMainView::Get()->ClosePage(ContentPage.GetPageType()); }});
    UWidget* TitleBar =
        Row{IMGIcon, Fill{TBKName}, BTNClose}.Padding({Style::Grid(1.5), 0, Style::Grid(0.75), 0}).ToWidget();
    TitleBar->setFixedHeight(TitleHeight);

    constexpr int InsideTheOutline = 1;
    const LayoutItem Content =
        Column{TitleBar, NewDivider(), Fill{Row{Side, Fill{&Page}}.Spacing(0)}}.Spacing(0).Padding(InsideTheOutline);
    LayoutItem(new UBorder(FBrush::Themed("Panel", "Outline", "PanelRadius"), Content)).AttachTo(this);
    SetBlocksPointer(true);
    SetVisibility(EVisibility::Collapsed);

    if (!Page.bCanResize)
        return;
    // The corners come last, and so lie above the edges.
    for (const auto& [Grip, Name] : EnumEntries<EViewFloatingPanelSizeType>()) {
        Grips[Grip] = new UWidget(this);
        Grips[Grip]->setCursor(GetCursor(Placement::GetEdges(Grip)));
    }
}

void UFloatingPanelWidget::SetTitle(const FPicture& Icon, const FCaption& Name)
{
    IMGIcon->SetPicture(Icon);
    IMGIcon->SetShown(!Icon.IsEmpty());
    TBKName->SetText(Name);
}

void UFloatingPanelWidget::Open(FVector2D Pointer)
{
    OpenPoint = ToPoint(Pointer).toPoint();
    if (ContentPage.FirstShowType == EViewShowType::MousePoint)
        bMoved = false;
    SetVisibility(EVisibility::Visible);
    raise();
}

void UFloatingPanelWidget::Place(const QRect& Area)
{
    FirstArea = Area;
    const QRect Window = parentWidget()->rect();
    if (bMoved) {
        const QSize Size = bResized ? size().boundedTo(Window.size()) : _GetWantedSize(Area.size());
        return setGeometry(Placement::KeepInside({pos(), Size}, Window));
    }
    switch (ContentPage.FirstShowType) {
    case EViewShowType::Center: {
        // Below the bars, but across the fixed panels, which would leave a large page too little room.
        const QRect Band(Style::Grid(), Area.top(), Window.width() - Style::Grid(2), Area.height());
        return setGeometry(Placement::Centered(_GetWantedSize(Band.size()), Band));
    }
    case EViewShowType::Border:
        return setGeometry(Placement::InCorner(_GetWantedSize(Area.size()), ContentPage.FirstShowDirType, Area));
    case EViewShowType::LeftTopIncreasing:
        return setGeometry(Placement::InCorner(_GetWantedSize(Area.size()), EViewShowDirType::LeftTop, Area));
    case EViewShowType::MousePoint: {
        const QMargins Gap(PointerGap, 0, PointerGap, Style::Grid());
        const QSize Size = _GetWantedSize(Area.size()).grownBy(Gap);
        return setGeometry(Placement::AtPoint(Size, OpenPoint, ContentPage.FirstShowDirType, Window) - Gap);
    }
    }
}

QSize UFloatingPanelWidget::_GetWantedSize(QSize Room) const
{
    QSize Size = ToSize(ContentPage.FirstShowSize);
    if (Size.width() <= 0)
        Size.setWidth(sizeHint().width());
    if (Size.height() <= 0)
        Size.setHeight(hasHeightForWidth() ? heightForWidth(Size.width()) : sizeHint().height());
    return Size.boundedTo(Room);
}

bool UFloatingPanelWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    const QPoint Point = Event.position().toPoint();
    DragGrip.reset();
    for (const auto& [Grip, Area] : Grips)
        if (Area->geometry().contains(Point))
            DragGrip = Grip;
    if (Event.button() != Qt::LeftButton || (!DragGrip && Point.y() > TitleHeight))
        return false;

    DragStartGeometry = geometry();
    DragStartPointer = UBaseMainView::Get()->GetPointerPosition();
    UBaseMainView::Get()->SetDragTarget(this);
    return true;
}

void UFloatingPanelWidget::ViewDragMove(FVector2D Position)
{
    const QPoint Move = ToPoint(Position - DragStartPointer).toPoint();
    const QRect Window = parentWidget()->rect();
    if (DragGrip) {
        const QSize Minimum = ToSize(ContentPage.MinResize).expandedTo({TitleHeight, TitleHeight});
        setGeometry(Placement::Resized(DragStartGeometry, *DragGrip, Move, Minimum, Window));
    } else {
        move(Placement::KeepInside({DragStartGeometry.topLeft() + Move, size()}, Window).topLeft());
    }
    if (!Move.isNull()) {
        bMoved = true;
        bResized = bResized || DragGrip;
    }
}

bool UFloatingPanelWidget::event(QEvent* Event)
{
    if (Event->type() == QEvent::LayoutRequest && isVisible() && FirstArea.isValid())
        Place(FirstArea);
    else if (Event->type() == QEvent::Resize)
        _PlaceGrips();
    return UWidgetStyleBaseWidget::event(Event);
}

void UFloatingPanelWidget::_PlaceGrips()
{
    for (const auto& [Grip, Widget] : Grips) {
        const Qt::Edges Edges = Placement::GetEdges(Grip);
        QRect Area = rect();
        if (Edges & Qt::LeftEdge)
            Area.setWidth(GripThickness);
        if (Edges & Qt::RightEdge)
            Area.setLeft(width() - GripThickness);
        if (Edges & Qt::TopEdge)
            Area.setHeight(GripThickness);
        if (Edges & Qt::BottomEdge)
            Area.setTop(height() - GripThickness);
        Widget->setGeometry(Area);
    }
}
