#pragma once

#include <QColor>

#include <cstdint>

// One 8-bit pixel, in the byte order of our images.
struct FColor {
    std::uint8_t B = 0;
    std::uint8_t G = 0;
    std::uint8_t R = 0;
    std::uint8_t A = 255;

    bool operator==(const FColor&) const = default;
};

// A colour in linear light. Alpha is never encoded.
struct FLinearColor {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    static FLinearColor FromSrgb(FColor Color);
    static FLinearColor FromQColor(const QColor& Color);

    // Both clamp each channel to 0..1 first.
    FColor ToSrgb() const;
    QColor ToQColor() const;

    bool operator==(const FLinearColor&) const = default;
};

namespace Colors {

inline constexpr FLinearColor White{1, 1, 1, 1};
inline constexpr FLinearColor Black{0, 0, 0, 1};
inline constexpr FLinearColor Transparent{0, 0, 0, 0};

// From A at 0 to B at 1, alpha too, channel by channel in linear light.
inline FLinearColor Mix(const FLinearColor& A, const FLinearColor& B, float T)
{
    return {A.R + (B.R - A.R) * T, A.G + (B.G - A.G) * T, A.B + (B.B - A.B) * T, A.A + (B.A - A.A) * T};
}

// One channel, 0 to 1.
float SrgbToLinear(float Encoded);
float LinearToSrgb(float Linear);

} // namespace Colors
