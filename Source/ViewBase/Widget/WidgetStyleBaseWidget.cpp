#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

#include <QPainter>

FStyleColorMap DefaultStyleColorMap()
{
    using enum EViewStyleStateType;
    return {{Normal, Colors::Black},
            {Select, {0.06f, 0.42f, 0.87f}},
            {NormalHover, {0.07f, 0.47f, 0.96f}},
            {SelectHover, {0.05f, 0.37f, 0.75f}}};
}

FStyleColorMap ThemedColorMap(std::string_view Normal, std::string_view NormalHover, std::string_view Select,
                              std::string_view SelectHover)
{
    return {{EViewStyleStateType::Normal, Style::Color(Normal)},
            {EViewStyleStateType::NormalHover, Style::Color(NormalHover)},
            {EViewStyleStateType::Select, Style::Color(Select)},
            {EViewStyleStateType::SelectHover, Style::Color(SelectHover)}};
}

void UWidgetStyleBaseWidget::SynchronizeProperties()
{
    SetLockSize(LockSize);
    updateGeometry();
    update();
}

void UWidgetStyleBaseWidget::SetLockSize(FVector2D Size)
{
    LockSize = Size;
    UWidget::SetLockSize(Size);
}

void UWidgetStyleBaseWidget::PreparePainter(QPainter& Painter, bool bDimmed) const
{
    constexpr double DimmedOpacity = 0.4;
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setOpacity(bDimmed || !isEnabled() ? DimmedOpacity : 1);
}

int MeasureText(const QFont& Font, const QString& Text)
{
    return qCeil(QFontMetricsF(Font).horizontalAdvance(Text));
}

void PaintText(QPainter& Painter, const QRect& Area, const QString& Text, const QFont& Font, const FLinearColor& Color,
               Qt::Alignment Horizontal)
{
    Painter.setFont(Font);
    Painter.setPen(Color.ToQColor());
    Painter.drawText(Area, static_cast<int>(Horizontal | Qt::AlignVCenter) | Qt::TextSingleLine,
                     QFontMetricsF(Font).elidedText(Text, Qt::ElideRight, Area.width()));
}
