#include "ViewBase/Widget/AreaSlideLineWidget.h"

#include "Platform/UI/Boxes.h"
#include "ViewBase/Framework/BaseMainView.h"

#include <QPainter>

namespace {

// How wide the pointer finds the line.
constexpr int CatchWidth = 6;

} // namespace

UAreaSlideLineWidget::UAreaSlideLineWidget()
    : ColorMap{{EViewStyleStateType::Normal, {0.01f, 0.01f, 0.01f, 1}},
               {EViewStyleStateType::Select, {0.86f, 0.86f, 0.86f, 1}},
               {EViewStyleStateType::NormalHover, {1, 0.9f, 0, 1}},
               {EViewStyleStateType::SelectHover, {1, 0.9f, 0, 1}}}
{
    SetLineColor(EViewStyleStateType::Normal);
}

void UAreaSlideLineWidget::Init(int InSide, UBaseMainView* Owner, UWidget* Area, float Minimum, float Maximum,
                                USizeBox* SizeBox)
{
    Side = InSide;
    bVerticalSide = Side == 1 || Side == 3;
    SlideOwner = Owner;
    AreaWidget = Area;
    MinSize = Minimum;
    MaxSize = Maximum;
    ChangeSizeForUMG = SizeBox;
    setCursor(bVerticalSide ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    if (bVerticalSide)
        setFixedHeight(CatchWidth);
    else
        setFixedWidth(CatchWidth);
}

double UAreaSlideLineWidget::Available() const
{
    if (!SlideOwner || !AreaWidget)
        return 0;
    const FVector2D Start = SlideOwner->ToViewPosition(AreaWidget);
    const FVector2D End = SlideOwner->ToViewPosition(AreaWidget, QPointF(AreaWidget->width(), AreaWidget->height()));
    switch (Side) {
    case 0:
        return SlideOwner->width() - Start.x;
    case 1:
        return SlideOwner->height() - Start.y;
    case 2:
        return End.x;
    default:
        return End.y;
    }
}

double UAreaSlideLineWidget::Limit(double Wanted) const
{
    const double Room = Available();
    const auto Resolve = [Room](float Bound) { return Bound > 1 ? Bound : Bound * Room; };
    const double Low = Resolve(MinSize);
    const double High = std::max(Low, MaxSize > 0 ? Resolve(MaxSize) : Room);
    return std::clamp(Wanted, Low, High);
}

void UAreaSlideLineWidget::ApplySize(float NewSize)
{
    if (!ChangeSizeForUMG || Available() <= 0)
        return;
    CurrentSize = static_cast<float>(std::floor(Limit(NewSize)));
    if (bVerticalSide)
        ChangeSizeForUMG->SetHeightOverride(CurrentSize);
    else
        ChangeSizeForUMG->SetWidthOverride(CurrentSize);
    OnSizeChange.ExecuteIfBound(CurrentSize);
}

bool UAreaSlideLineWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton || !SlideOwner || !AreaWidget || !ChangeSizeForUMG)
        return false;
    bDragging = true;
    bPressTaken = true;
    PressPosition = SlideOwner->ToViewPosition(this, Event.position());
    PressSize = bVerticalSide ? AreaWidget->height() : AreaWidget->width();
    SetLineColor(EViewStyleStateType::Select);
    SlideOwner->SetDragTarget(this);
    return true;
}

bool UAreaSlideLineWidget::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    return Event.button() == Qt::LeftButton && std::exchange(bPressTaken, false);
}

void UAreaSlideLineWidget::ViewDragMove(FVector2D Position)
{
    const double Moved = bVerticalSide ? Position.y - PressPosition.y : Position.x - PressPosition.x;
    ApplySize(static_cast<float>(PressSize + (Side < 2 ? Moved : -Moved)));
}

void UAreaSlideLineWidget::ViewDragEnd(FVector2D Position)
{
    ViewDragMove(Position);
    CheckStyle();
}

void UAreaSlideLineWidget::CheckStyle()
{
    bDragging = false;
    SetLineColor(IsHovered() ? EViewStyleStateType::NormalHover : EViewStyleStateType::Normal);
}

void UAreaSlideLineWidget::NativeOnMouseEnter()
{
    if (!bDragging)
        SetLineColor(EViewStyleStateType::NormalHover);
}

void UAreaSlideLineWidget::NativeOnMouseLeave()
{
    if (!bDragging)
        SetLineColor(EViewStyleStateType::Normal);
}

void UAreaSlideLineWidget::SetLineColor(EViewStyleStateType State)
{
    if (const FLinearColor* Color = FindValue(ColorMap, State))
        LineColor = *Color;
    update();
}

void UAreaSlideLineWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    const QRectF Line = bVerticalSide ? QRectF(0, (height() - Size.y) / 2, width(), Size.y)
                                      : QRectF((width() - Size.x) / 2, 0, Size.x, height());
    Painter.fillRect(Line, LineColor.ToQColor());
}
