#include "ViewBase/Param/ColorSwatchWidget.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Style.h"

#include <QPainter>

namespace {

constexpr int CheckerSide = 6;

} // namespace

UColorSwatchWidget::UColorSwatchWidget()
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(Style::Size("ControlHeight") - Style::Grid(0.5));
    setMinimumWidth(Style::Grid(6));
    setToolTip(QStringLiteral("选择颜色"));
}

void UColorSwatchWidget::SetColor(const FLinearColor& NewColor)
{
    Color = NewColor;
    update();
}

bool UColorSwatchWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton || !isEnabled())
        return false;
    return OnPress.ExecuteIfBound().value_or(false);
}

void UColorSwatchWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QRectF Area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double Radius = Style::Size("Radius");
    QPainterPath Shape;
    Shape.addRoundedRect(Area, Radius, Radius);

    Painter.save();
    Painter.setClipPath(Shape);
    Painter.fillRect(Area, QColor(230, 230, 230));
    for (int Y = 0; Y < height(); Y += CheckerSide)
        for (int X = (Y / CheckerSide % 2) * CheckerSide; X < width(); X += 2 * CheckerSide)
            Painter.fillRect(X, Y, CheckerSide, CheckerSide, QColor(170, 170, 170));
    Painter.fillRect(Area, Color.ToQColor());
    Painter.restore();

    const bool bHovered = IsHovered() && isEnabled();
    Painter.setPen(QPen(Style::Color(bHovered ? "Accent" : "Outline").ToQColor(), bHovered ? 1.5 : 1));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(Shape);
}
