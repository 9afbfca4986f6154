#include "ViewBase/Widget/CheckTextWidget.h"

#include <QPainter>

UCheckTextWidget::UCheckTextWidget()
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    SetLockSize({0, 25});
}

void UCheckTextWidget::SetText(const FCaption& Text)
{
    NameText = Text;
    updateGeometry();
    update();
}

void UCheckTextWidget::SetCheckedState(ECheckBoxState NewState)
{
    State = NewState;
    update();
}

void UCheckTextWidget::SetIsChecked(bool bChecked)
{
    SetCheckedState(bChecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked);
}

QSize UCheckTextWidget::sizeHint() const
{
    const int Caption = NameText.IsEmpty() ? 0 : Style::Grid() + MeasureText(NameFont, NameText.ToString());
    return {Style::Size("Icon") + Caption, Style::Size("Icon")};
}

bool UCheckTextWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    bPressed = Event.button() == Qt::LeftButton;
    return bPressed;
}

bool UCheckTextWidget::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    if (!std::exchange(bPressed, false))
        return false;
    if (rect().contains(Event.position().toPoint())) {
        SetIsChecked(!IsChecked());
        OnCheckEvent.ExecuteIfBound(this);
    }
    return true;
}

void UCheckTextWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    PreparePainter(Painter);
    const int Side = Style::Size("Icon");
    const QRect Box(0, (height() - Side) / 2, Side, Side);
    const bool bHovered = IsHovered() && isEnabled();
    if (State == ECheckBoxState::Unchecked) {
        (bHovered ? CheckStyle.UncheckedHovered : CheckStyle.Unchecked).Paint(Painter, Box);
    } else {
        (bHovered ? CheckStyle.CheckedHovered : CheckStyle.Checked).Paint(Painter, Box);
        PaintMark(Painter, Box);
    }
    PaintText(Painter, rect().adjusted(Side + Style::Grid(), 0, 0, 0), NameText.ToString(), NameFont, NameColor);
}

void UCheckTextWidget::PaintMark(QPainter& Painter, const QRectF& Box) const
{
    const auto At = [&](double X, double Y) { return Box.topLeft() + QPointF(X, Y) * Box.width(); };
    Painter.setPen(QPen(CheckStyle.MarkColor.ToQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (State == ECheckBoxState::Undetermined) {
        Painter.drawLine(At(0.28, 0.5), At(0.72, 0.5));
    } else if (CheckStyle.bDotMark) {
        Painter.setBrush(Painter.pen().color());
        Painter.drawEllipse(QRectF(At(0.375, 0.375), At(0.625, 0.625)));
    } else {
        Painter.drawPolyline(QPolygonF{At(0.26, 0.52), At(0.43, 0.68), At(0.74, 0.34)});
    }
}
