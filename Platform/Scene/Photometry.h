#pragma once

#include "Platform/Scene/Scene.h"

#include <algorithm>

// How bright things are, for every renderer alike. A radiance of 1 is a white wall in good light, and "light" is the
// radiance that a white matte surface has under it.
namespace Photometry {

inline constexpr float LightPerLux = 0.04f;

inline constexpr FVector3f GroundAlbedo{0.23f, 0.24f, 0.22f};
// The sky as it lights the scene. It is less blue than the sky that is seen, as the eye discounts daylight's cast.
inline constexpr FVector3f SkyRadiance{0.50f, 0.56f, 0.66f};

// The sky as it is seen, overhead and at the horizon.
inline constexpr FVector3f SeenZenith{0.16f, 0.33f, 0.80f};
inline constexpr FVector3f SeenHorizon{0.80f, 0.90f, 1.05f};
// The sky's brightness at a height above the horizon (the sine of its elevation), as a share of what a level surface
// gets from all of it on average. The sky low over the horizon is the brightest, and it is what a window shows.
float SkyShape(float Height);

// On a surface that faces the sun.
inline FVector3f SunLight(const FSunLight& Sun)
{
    return Sun.Emission.GetColoredIntensity() * LightPerLux;
}

// On a level surface in the open.
inline FVector3f SkyLight(const FLightEmission& Sky)
{
    return Sky.GetColoredIntensity() * SkyRadiance;
}

// A room gets a few hundredths of the daylight outside, yet to the eye both are well lit. This is the factor on
// diffuse daylight in a place that gets the given share of it; a room without windows stays dark.
float DaylightAdaptation(float ShareOfOutdoors);

} // namespace Photometry

// A lamp of any type as one formula.
struct FLampBeam {
    explicit FLampBeam(const FLocalLight& Light);

    // Unshadowed, on a surface at the point that faces the lamp.
    FVector3f GetLightAt(const FVector3f& Point) const;
    // Of the light at the point, the share of Strength.
    float GetFalloffAt(const FVector3f& Point) const;
    // The same share from the squared distance, the cosine to the axis, and the beam's numbers (Flat 1 for a flat
    // source, else 0), for callers that keep many lamps' numbers side by side.
    static float Falloff(float Squared, float Cosine, float ReachSquared, float ConeScale, float ConeOffset, float Flat,
                         float RadiusSquared)
    {
        const float Relative = Squared / ReachSquared;
        const float Fade =
            std::max(1 - Relative * Relative, 0.0f) * std::min(std::max(Cosine * ConeScale + ConeOffset, 0.0f), 1.0f);
        return Fade * Fade * (Flat * Cosine + (1 - Flat)) / (Squared + RadiusSquared);
    }

    FVector3f Position;
    FVector3f Axis;
    // On the axis, at a distance of 1 cm.
    FVector3f Strength;
    float Reach;
    float SourceRadius;
    // The beam is saturate(cosine * ConeScale + ConeOffset) squared, times the cosine for a flat source.
    float ConeScale = 0;
    float ConeOffset = 1;
    bool bFlat;
};
