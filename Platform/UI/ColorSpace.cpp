#include "Platform/UI/ColorSpace.h"

#include "Platform/UI/Style.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int CheckerSide = 4;
// Stops of a painted gradient: the curve between linear colours is not a straight line in sRGB.
constexpr int GradientStops = 16;
constexpr double PickMarkRadius = 3.5;

void PaintChecker(QPainter& Painter, const QRect& Area)
{
    Painter.fillRect(Area, QColor(220, 220, 220));
    for (int Y = Area.top(); Y < Area.bottom(); Y += CheckerSide)
        for (int X = Area.left() + ((Y - Area.top()) / CheckerSide % 2) * CheckerSide; X < Area.right();
             X += 2 * CheckerSide)
            Painter.fillRect(X, Y, CheckerSide, CheckerSide, QColor(160, 160, 160));
}

int HexDigit(QChar Character)
{
    const char16_t Code = Character.unicode();
    if (Code >= u'0' && Code <= u'9')
        return Code - u'0';
    if (Code >= u'a' && Code <= u'f')
        return Code - u'a' + 10;
    return Code >= u'A' && Code <= u'F' ? Code - u'A' + 10 : 0;
}

} // namespace

FHsvColor ColorSpace::LinearToHsv(const FLinearColor& Color)
{
    const float Max = std::max({Color.R, Color.G, Color.B});
    const float Min = std::min({Color.R, Color.G, Color.B});
    const float Range = Max - Min;
    FHsvColor Result{.V = Max, .A = Color.A};
    Result.S = Max > 0 ? Range / Max : 0;
    if (Range == 0)
        return Result;
    if (Color.R == Max)
        Result.H = std::fmod(60 * (Color.G - Color.B) / Range, 360.0f);
    else if (Color.G == Max)
        Result.H = 60 * (Color.B - Color.R) / Range + 120;
    else
        Result.H = 60 * (Color.R - Color.G) / Range + 240;
    if (Result.H < 0)
        Result.H += 360;
    return Result;
}

FLinearColor ColorSpace::HsvToLinear(const FHsvColor& Color)
{
    const float Sextant = std::fmod(std::max(Color.H, 0.0f), 360.0f) / 60;
    const int Index = static_cast<int>(std::floor(Sextant)) % 6;
    const float Fraction = Sextant - std::floor(Sextant);
    const float V = Color.V;
    const float P = V * (1 - Color.S);
    const float Q = V * (1 - Color.S * Fraction);
    const float T = V * (1 - Color.S * (1 - Fraction));
    switch (Index) {
    case 0:
        return {V, T, P, Color.A};
    case 1:
        return {Q, V, P, Color.A};
    case 2:
        return {P, V, T, Color.A};
    case 3:
        return {P, Q, V, Color.A};
    case 4:
        return {T, P, V, Color.A};
    default:
        return {V, P, Q, Color.A};
    }
}

FColor ColorSpace::ParseHexColor(QStringView Text)
{
    if (Text.startsWith(u'#'))
        Text = Text.mid(1);
    const auto Pair = [&](int At) {
        return static_cast<std::uint8_t>(HexDigit(Text[At]) * 16 + HexDigit(Text[At + 1]));
    };
    const auto Single = [&](int At) { return static_cast<std::uint8_t>(HexDigit(Text[At]) * 17); };
    switch (Text.size()) {
    case 3:
        return {.B = Single(2), .G = Single(1), .R = Single(0), .A = 255};
    case 6:
        return {.B = Pair(4), .G = Pair(2), .R = Pair(0), .A = 255};
    case 8:
        return {.B = Pair(4), .G = Pair(2), .R = Pair(0), .A = Pair(6)};
    default:
        return {.B = 0, .G = 0, .R = 0, .A = 0};
    }
}

QString ColorSpace::ToHexRgb(FColor Color)
{
    return QString::asprintf("%02X%02X%02X", Color.R, Color.G, Color.B);
}

UGradientBar::UGradientBar()
{
    setFixedHeight(Style::Grid(1));
    setMinimumWidth(Style::Grid(4));
}

void UGradientBar::SetColors(const FLinearColor& Start, const FLinearColor& End)
{
    StartColor = Start;
    EndColor = End;
    update();
}

void UGradientBar::SetHueSpectrum(bool bSpectrum)
{
    bHueSpectrum = bSpectrum;
    update();
}

void UGradientBar::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath Shape;
    const double Radius = height() / 2.0;
    Shape.addRoundedRect(QRectF(rect()), Radius, Radius);
    Painter.setClipPath(Shape);
    PaintChecker(Painter, rect());

    QLinearGradient Gradient(0, 0, width(), 0);
    for (int Stop = 0; Stop <= GradientStops; ++Stop) {
        const float T = static_cast<float>(Stop) / GradientStops;
        const FLinearColor Color = bHueSpectrum ? ColorSpace::HsvToLinear({.H = T * 359.99f, .S = 1, .V = 1})
                                                : Colors::Mix(StartColor, EndColor, T);
        Gradient.setColorAt(T, Color.ToQColor());
    }
    Painter.fillRect(rect(), Gradient);
}

UHueWheel::UHueWheel()
{
    setCursor(Qt::CrossCursor);
}

void UHueWheel::SetPickOffset(FVector2D Offset)
{
    PickOffset = Offset;
    update();
}

bool UHueWheel::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    return Event.button() == Qt::LeftButton && OnPress && OnPress(Event);
}

void UHueWheel::paintEvent(QPaintEvent* /*Event*/)
{
    const int Side = std::min(width(), height());
    if (Side <= 0)
        return;
    // Drawn in device pixels, so that the wheel stays sharp on a high-density screen.
    const double Ratio = devicePixelRatioF();
    const int Pixels = static_cast<int>(std::ceil(Side * Ratio));
    if (Wheel.width() != Pixels) {
        Wheel = QImage(Pixels, Pixels, QImage::Format_ARGB32_Premultiplied);
        Wheel.fill(Qt::transparent);
        const double Radius = Pixels / 2.0;
        for (int Y = 0; Y < Pixels; ++Y)
            for (int X = 0; X < Pixels; ++X) {
                const double DX = X + 0.5 - Radius;
                const double DY = Y + 0.5 - Radius;
                const double Distance = std::hypot(DX, DY);
                if (Distance > Radius)
                    continue;
                double Hue = std::atan2(DY, DX) * 180 / std::numbers::pi;
                if (Hue < 0)
                    Hue += 360;
                const FLinearColor Color = ColorSpace::HsvToLinear(
                    {.H = static_cast<float>(Hue), .S = static_cast<float>(Distance / Radius), .V = 1});
                // Soften the rim by a pixel.
                const double Edge = std::clamp(Radius - Distance, 0.0, 1.0);
                QColor Pixel = Color.ToQColor();
                Pixel.setAlphaF(static_cast<float>(Edge));
                Wheel.setPixelColor(X, Y, Pixel);
            }
        Wheel.setDevicePixelRatio(Ratio);
    }
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QPointF Corner = GetCentre() - QPointF(Side / 2.0, Side / 2.0);
    Painter.drawImage(Corner, Wheel);

    const QPointF Mark = GetCentre() + ToPoint(PickOffset);
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
    Painter.drawEllipse(Mark, PickMarkRadius, PickMarkRadius);
    Painter.setPen(QPen(Qt::white, 1.5));
    Painter.drawEllipse(Mark, PickMarkRadius, PickMarkRadius);
}
