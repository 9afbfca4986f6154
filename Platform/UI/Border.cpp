#include "Platform/UI/Border.h"

#include <QPainter>

namespace {

UBorder* NewSurface(const FBrush& Brush, const LayoutItem& Content)
{
    auto* Surface = new UBorder(Brush, Content);
    Surface->SetBlocksPointer(true);
    return Surface;
}

} // namespace

void UBorder::SetBrush(const FBrush& NewBrush)
{
    Brush = NewBrush;
    update();
}

void UBorder::SetBrushColor(const FLinearColor& Color)
{
    if (std::exchange(Brush.Fill, Color) != Color)
        update();
}

void UBorder::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Brush.Paint(Painter, rect());
}

UBorder* NewPanel(const LayoutItem& Content)
{
    return NewSurface(FBrush::Themed("Panel"), Content);
}

UBorder* NewCard(const LayoutItem& Content)
{
    return NewSurface(FBrush::Themed("Panel", "Outline", "PanelRadius"), Content);
}
