#include "Platform/UI/Brush.h"

#include "Platform/UI/Style.h"

#include <QPainter>

namespace {

QPainterPath RoundedBox(const QRectF& Area, const FVector4& Radii)
{
    const FVector4 Size = glm::clamp(Radii * 2.0, 0.0, std::max(0.0, std::min(Area.width(), Area.height())));
    QPainterPath Path({Area.left(), Area.top() + Size[0] / 2});
    const auto AddCorner = [&](double Left, double Top, double Diameter, double StartAngle) {
        if (Diameter > 0)
            Path.arcTo(Left, Top, Diameter, Diameter, StartAngle, -90);
        else
            Path.lineTo(Left, Top);
    };
    AddCorner(Area.left(), Area.top(), Size[0], 180);
    AddCorner(Area.right() - Size[1], Area.top(), Size[1], 90);
    AddCorner(Area.right() - Size[2], Area.bottom() - Size[2], Size[2], 0);
    AddCorner(Area.left(), Area.bottom() - Size[3], Size[3], 270);
    Path.closeSubpath();
    return Path;
}

} // namespace

FBrush FBrush::Themed(std::string_view Fill, std::string_view Outline, std::string_view Radius)
{
    return {Style::Color(Fill), Style::Color(Outline), FVector4(Radius.empty() ? 0 : Style::Size(Radius))};
}

QPainterPath FBrush::GetShape(const QRectF& Area) const
{
    return RoundedBox(Area, Radii);
}

void FBrush::Paint(QPainter& Painter, const QRectF& Area) const
{
    Painter.setRenderHint(QPainter::Antialiasing);
    if (Fill.A > 0 && Radii == FVector4(0))
        Painter.fillRect(Area, Fill.ToQColor());
    else if (Fill.A > 0)
        Painter.fillPath(GetShape(Area), Fill.ToQColor());
    if (Outline.A <= 0 || OutlineWidth <= 0)
        return;
    const double Inset = OutlineWidth / 2;
    Painter.strokePath(RoundedBox(Area.adjusted(Inset, Inset, -Inset, -Inset), Radii - Inset),
                       QPen(Outline.ToQColor(), OutlineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}
