#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Transform.h"

// What every light has.
struct FLightEmission {
    // Lumens for a lamp, lux for the sun, a plain factor for the sky.
    float Intensity = 1;
    FLinearColor Color = Colors::White;
    // Kelvin. It tints the colour while bUseTemperature is set; 6500 is white.
    float Temperature = 6500;
    bool bUseTemperature = false;
    // Scales the light once it has bounced.
    float IndirectIntensity = 1;
    float SpecularScale = 1;
    bool bCastShadows = true;

    // Colour, temperature and intensity in one; never negative.
    FVector3f GetColoredIntensity() const;

    bool operator==(const FLightEmission&) const = default;
};

enum class ELocalLightType { Point, Rect, Spot };

// A lamp. It shines along its X axis; a rectangle's width lies along Y, its height and a tube's length along Z.
struct FLocalLight {
    ELocalLightType Type = ELocalLightType::Point;
    FLightEmission Emission{.Intensity = 100};
    FVector Position{0};
    FQuat Rotation{1, 0, 0, 0};
    // The light fades to nothing at this distance.
    float AttenuationRadius = 1000;

    float SourceRadius = 0;
    float SoftSourceRadius = 0;
    float SourceLength = 0;
    // Degrees from the axis.
    float InnerConeAngle = 0;
    float OuterConeAngle = 45;

    float SourceWidth = 64;
    float SourceHeight = 64;
    // Degrees from the axis: at 90 the flaps hide nothing.
    float BarnDoorAngle = 88;
    float BarnDoorLength = 20;

    bool operator==(const FLocalLight&) const = default;
};

struct FSunLight {
    FLightEmission Emission{.Intensity = 50};
    // The way that the light travels.
    FVector Direction = FRotator{-41, -135, 0}.GetForwardVector();

    bool operator==(const FSunLight&) const = default;
};

// The colour of a glowing body, with a luminance of 1.
FVector3f ColorOfTemperature(float Kelvin);

inline float Luminance(const FVector3f& Color)
{
    return glm::dot(Color, FVector3f(0.2126f, 0.7152f, 0.0722f));
}

inline FVector3f ToRgb(const FLinearColor& Color)
{
    return {Color.R, Color.G, Color.B};
}

inline FVector4f ToRgba(const FLinearColor& Color)
{
    return {Color.R, Color.G, Color.B, Color.A};
}
