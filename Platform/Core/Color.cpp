#include "Platform/Core/Color.h"

#include "Platform/Core/Math.h"

#include <algorithm>

namespace {

std::uint8_t ToByte(float Channel)
{
    return static_cast<std::uint8_t>(std::clamp(Math::RoundToInt(Channel * 255), 0, 255));
}

} // namespace

float Colors::SrgbToLinear(float Encoded)
{
    return Encoded <= 0.04045f ? Encoded / 12.92f : std::pow((Encoded + 0.055f) / 1.055f, 2.4f);
}

float Colors::LinearToSrgb(float Linear)
{
    return Linear <= 0.0031308f ? Linear * 12.92f : 1.055f * std::pow(Linear, 1 / 2.4f) - 0.055f;
}

FLinearColor FLinearColor::FromSrgb(FColor Color)
{
    const auto Decode = [](std::uint8_t Channel) { return Colors::SrgbToLinear(Channel / 255.0f); };
    return {Decode(Color.R), Decode(Color.G), Decode(Color.B), Color.A / 255.0f};
}

FLinearColor FLinearColor::FromQColor(const QColor& Color)
{
    using Colors::SrgbToLinear;
    return {SrgbToLinear(Color.redF()), SrgbToLinear(Color.greenF()), SrgbToLinear(Color.blueF()), Color.alphaF()};
}

FColor FLinearColor::ToSrgb() const
{
    const auto Encode = [](float Channel) { return ToByte(Colors::LinearToSrgb(Channel)); };
    return {.B = Encode(B), .G = Encode(G), .R = Encode(R), .A = ToByte(A)};
}

QColor FLinearColor::ToQColor() const
{
    const FColor Color = ToSrgb();
    return {Color.R, Color.G, Color.B, Color.A};
}
