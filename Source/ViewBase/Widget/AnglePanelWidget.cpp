#include "ViewBase/Widget/AnglePanelWidget.h"

#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"

#include <QPainter>

namespace {

constexpr int LastPanelType = 8;
constexpr double ShortestMove = 0.1;

struct FDialShape {
    float Start;
    float Sweep;
    // Where the centre lies, as a fraction of the panel's inner area.
    FVector2D Centre;
};

FDialShape GetShape(int Type, int RoundedStart)
{
    switch (Type) {
    case 1:
        return {0, 90, {1, 1}};
    case 2:
        return {90, 90, {0, 1}};
    case 3:
        return {180, 90, {0, 0}};
    case 4:
        return {270, 90, {1, 0}};
    case 5:
        return {0, 180, {0.5, 1}};
    case 6:
        return {90, 180, {0, 0.5}};
    case 7:
        return {180, 180, {0.5, 0}};
    case 8:
        return {270, 180, {1, 0.5}};
    default:
        return {static_cast<float>(RoundedStart), 360, {0.5, 0.5}};
    }
}

} // namespace

FVector2D AngleDirection(double Degrees)
{
    const double Radians = glm::radians(Degrees);
    return {-std::cos(Radians), -std::sin(Radians)};
}

UAnglePanelWidget::UAnglePanelWidget()
{
    setCursor(Qt::PointingHandCursor);
    SynchronizeProperties();
}

void UAnglePanelWidget::SynchronizeProperties()
{
    UWidgetStyleBaseWidget::SynchronizeProperties();
    if (PanelType > LastPanelType)
        PanelType = LastPanelType;
    const FDialShape Shape = GetShape(PanelType, RoundedAngleStart);
    StartAngle = Shape.Start;
    SweepAngle = Shape.Sweep;
    setFixedSize(ToSize(CurrentSize()));
    update();
}

FVector2D UAnglePanelWidget::CurrentSize() const
{
    FVector2D Size = PanelSize;
    const double Half = (PanelSize.y - 2 * PanelPadding) / 2 + PanelPadding;
    if (PanelType == 5 || PanelType == 7)
        Size.y = Half;
    if (PanelType == 6 || PanelType == 8)
        Size.x = (PanelSize.x - 2 * PanelPadding) / 2 + PanelPadding;
    return Size;
}

QPointF UAnglePanelWidget::GetDialCentre() const
{
    const FVector2D Centre = GetShape(PanelType, RoundedAngleStart).Centre;
    const QRectF Inner = QRectF(rect()).adjusted(PanelPadding, PanelPadding, -PanelPadding, -PanelPadding);
    return {Inner.left() + Inner.width() * Centre.x, Inner.top() + Inner.height() * Centre.y};
}

double UAnglePanelWidget::GetRadius() const
{
    const double Inner = std::min(PanelSize.x, PanelSize.y) - 2 * PanelPadding;
    return std::max(0.0, SweepAngle == 90 ? Inner : Inner / 2);
}

void UAnglePanelWidget::SetAngle(float Value)
{
    if (SweepAngle == 0) {
        Log(ELogLevel::Error, "dial without a shape");
        return;
    }
    const double Span = ValueRange.y - ValueRange.x;
    // A range without width has one value, at the start.
    double Share = Span == 0 || !std::isfinite(Value) ? 0 : (Value - ValueRange.x) / Span;
    if (AngleLoop)
        Share -= std::floor(Share);
    else
        Share = std::clamp(Share, 0.0, 1.0);
    CurrentAngle = static_cast<float>(SweepAngle * (AngleReverse ? 1 - Share : Share) + StartAngle);
    update();
}

float UAnglePanelWidget::ValueAtAngle(float PointerAngle) const
{
    double Turned = PointerAngle - StartAngle;
    if (PointerAngle < StartAngle)
        Turned += 360;
    double Share = std::min(Turned / SweepAngle, 1.0);
    // Past the end, but nearer the start than the end.
    if (Turned - SweepAngle > (360 - SweepAngle) / 2)
        Share = 0;
    return static_cast<float>(ValueRange.x + (ValueRange.y - ValueRange.x) * (AngleReverse ? 1 - Share : Share));
}

bool UAnglePanelWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    UBaseMainView* MainView = UBaseMainView::Get();
    if (Event.button() != Qt::LeftButton || !MainView || SweepAngle == 0)
        return false;
    bDragging = true;
    DialCentre = MainView->ToViewPosition(this, GetDialCentre());
    DragLastPosition = MainView->ToViewPosition(this, Event.position());
    MainView->SetDragTarget(this);
    DragTo(DragLastPosition, true);
    return true;
}

void UAnglePanelWidget::DragTo(FVector2D Position, bool bMoving)
{
    const FVector2D Offset = Position - DialCentre;
    if (glm::length(Offset) < ShortestMove && bMoving)
        return;
    const auto PointerAngle = static_cast<float>(glm::degrees(std::atan2(Offset.y, Offset.x)) + 180);
    const float Value = ValueAtAngle(PointerAngle);
    double Turned = PointerAngle - StartAngle;
    if (PointerAngle < StartAngle)
        Turned += 360;
    const double Share = std::clamp(Turned - SweepAngle > (360 - SweepAngle) / 2 ? 0 : Turned / SweepAngle, 0.0, 1.0);
    CurrentAngle = static_cast<float>(StartAngle + SweepAngle * Share);
    update();
    const QPointer<UAnglePanelWidget> Alive = this;
    OnValueChange.ExecuteIfBound(Value, bMoving);
    if (Alive && !bMoving) {
        bDragging = false;
        update();
    }
}

void UAnglePanelWidget::ViewDragMove(FVector2D Position)
{
    if (glm::distance(Position, DragLastPosition) < ShortestMove)
        return;
    DragLastPosition = Position;
    DragTo(Position, true);
}

void UAnglePanelWidget::ViewDragEnd(FVector2D Position)
{
    DragTo(Position, false);
}

void UAnglePanelWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    PreparePainter(Painter, !isEnabled());
    const QPointF Centre = GetDialCentre();
    const double Radius = GetRadius();
    if (Radius <= 0)
        return;
    const QRectF Circle(Centre - QPointF(Radius, Radius), QSizeF(2 * Radius, 2 * Radius));
    // Qt counts counter-clockwise from the right; the dial counts clockwise from the left.
    const auto ToQtAngle = [](double Degrees) { return static_cast<int>(std::lround((180 - Degrees) * 16)); };

    Painter.setPen(QPen(TrackColor.ToQColor(), 1));
    Painter.setBrush(PanelColor.ToQColor());
    if (SweepAngle >= 360)
        Painter.drawEllipse(Circle);
    else
        Painter.drawPie(Circle, ToQtAngle(StartAngle), -static_cast<int>(SweepAngle * 16));

    const FLinearColor* Hand = FindValue(ValueHandColorMap, GetStyleState(IsHovered() || bDragging, bDragging));
    const QColor HandColor = (Hand ? *Hand : Colors::Black).ToQColor();
    const FVector2D Direction = AngleDirection(CurrentAngle);
    const QPointF Tip = Centre + ToPoint(Direction * (Radius + ValueSize.x));
    Painter.setPen(QPen(HandColor, std::max(1.0, ValueSize.y), Qt::SolidLine, Qt::RoundCap));
    Painter.drawLine(Centre, Tip);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(HandColor);
    Painter.drawEllipse(Tip, HandSize.x / 2, HandSize.y / 2);
    Painter.drawEllipse(Centre, 2.0, 2.0);
}
