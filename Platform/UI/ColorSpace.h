#pragma once

#include "Platform/Core/Color.h"
#include "Platform/UI/Widget.h"

#include <QImage>

// Hue in degrees from 0 to below 360, saturation and value 0 to 1, alpha as it was. Computed on linear channels.
struct FHsvColor {
    float H = 0;
    float S = 0;
    float V = 0;
    float A = 1;
};

namespace ColorSpace {

FHsvColor LinearToHsv(const FLinearColor& Color);
FLinearColor HsvToLinear(const FHsvColor& Color);

// "#" is optional; then RGB, RRGGBB or RRGGBBAA. Any other length gives transparent black, a character that is no
// digit counts as 0.
FColor ParseHexColor(QStringView Text);
// Six upper-case digits RRGGBB.
QString ToHexRgb(FColor Color);

} // namespace ColorSpace

// A bar that runs from one linear colour to another, left to right, over a checkerboard.
class UGradientBar : public UWidget {
public:
    UGradientBar();

    void SetColors(const FLinearColor& Start, const FLinearColor& End);
    // Every hue at full saturation and value, in place of the two colours.
    void SetHueSpectrum(bool bSpectrum);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    FLinearColor StartColor = Colors::Black;
    FLinearColor EndColor = Colors::White;
    bool bHueSpectrum = false;
};

// Hue around the circle (0 to the right, growing clockwise), saturation from the centre out, at full value.
class UHueWheel : public UWidget {
public:
    UHueWheel();

    // Offset from the centre in pixels, for the mark of the picked colour.
    void SetPickOffset(FVector2D Offset);
    double GetRadius() const { return std::min(width(), height()) / 2.0; }
    QPointF GetCentre() const { return QRectF(rect()).center(); }

    // Says whether it handled the press.
    std::function<bool(const QMouseEvent&)> OnPress;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QImage Wheel;
    FVector2D PickOffset{0};
};
