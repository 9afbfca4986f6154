#include "ModuleBase/Element/Light/LightSigns.h"

#include "Platform/Scene/Texture2D.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// In pixels. The glyphs are drawn around the middle, Y pointing down.
constexpr int BadgeSize = 64;
// In cm.
constexpr float PickupSize = 15;

void AddStroke(QPainterPath& Glyph, QPointF From, QPointF To)
{
    Glyph.moveTo(From);
    Glyph.lineTo(To);
}

QPainterPath PointGlyph()
{
    QPainterPath Glyph;
    Glyph.addEllipse(QPointF(), 7, 7);
    for (int Degrees = 0; Degrees < 360; Degrees += 45)
        AddStroke(Glyph, QLineF::fromPolar(14, Degrees).p2(), QLineF::fromPolar(18, Degrees).p2());
    return Glyph;
}

QPainterPath RectGlyph()
{
    QPainterPath Glyph;
    Glyph.addRoundedRect(QRectF(-16, -14, 32, 12), 2, 2);
    for (const qreal X : {-11, 0, 11})
        AddStroke(Glyph, {X, 6}, {X, 16});
    return Glyph;
}

QPainterPath SpotGlyph()
{
    QPainterPath Glyph;
    Glyph.addPolygon(QPolygonF({{-5, -17}, {5, -17}, {11, -1}, {-11, -1}, {-5, -17}}));
    for (const qreal Side : {-1, 0, 1})
        AddStroke(Glyph, {Side * 9, 7}, {Side * 14, 18 - 3 * Side * Side});
    return Glyph;
}

std::shared_ptr<UTexture2D> MakeBadge(const QPainterPath& Glyph, const QColor& Ground, const QColor& Ink)
{
    constexpr qreal Middle = BadgeSize / 2.0;
    QImage Image(BadgeSize, BadgeSize, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    {
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.translate(Middle, Middle);
        Painter.setPen(QPen(Qt::white, 2));
        Painter.setBrush(Ground);
        Painter.drawEllipse(QPointF(), Middle - 2, Middle - 2);
        Painter.strokePath(Glyph, QPen(Ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return std::make_shared<UTexture2D>(Image);
}

FElementSignIconSetting MakeSign(EElementLightType Type, const QPainterPath& Glyph)
{
    return {.LightType = Type,
            .NormalIcon = MakeBadge(Glyph, QColor(0x26, 0x29, 0x2F), QColor(0xFF, 0xD6, 0x7A)),
            .SelectIcon = MakeBadge(Glyph, QColor(0x45, 0xAD, 0xF0), Qt::white),
            .PickupSize = PickupSize};
}

} // namespace

std::vector<FElementSignIconSetting> MakeLightSigns()
{
    return {MakeSign(EElementLightType::Point, PointGlyph()), MakeSign(EElementLightType::Rect, RectGlyph()),
            MakeSign(EElementLightType::Spot, SpotGlyph())};
}
