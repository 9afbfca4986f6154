#include "Platform/Scene/Photometry.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float SquareCentimetresPerSquareMetre = 1e4f;
constexpr float SmallestSource = 3;

float CosineOf(float Degrees)
{
    return std::cos(glm::radians(std::clamp(Degrees, 0.0f, 90.0f)));
}

// The cosines of the angles at which the beam begins to fade, and has faded.
FVector2f ConeOf(const FLocalLight& Light)
{
    if (Light.Type == ELocalLightType::Spot)
        return {CosineOf(Light.InnerConeAngle), CosineOf(std::max(Light.OuterConeAngle, 1.0f))};
    if (Light.BarnDoorLength <= 0)
        return {0, 0};
    const float Cosine = CosineOf(Light.BarnDoorAngle);
    const float Aside =
        (Light.SourceWidth + Light.SourceHeight) / 2 + Light.BarnDoorLength * std::sqrt(1 - Cosine * Cosine);
    return {Cosine, std::cos(std::atan2(Aside, Light.BarnDoorLength * Cosine))};
}

} // namespace

float Photometry::SkyShape(float Height)
{
    const auto Brightness = [](float Z) {
        const float Low = 1 - std::clamp(Z, 0.0f, 1.0f);
        return Luminance(glm::mix(SeenZenith, SeenHorizon, Low * Low * Low * Low));
    };
    static const float Mean = [&] {
        constexpr int Steps = 1024;
        float Sum = 0;
        for (int Step = 0; Step < Steps; ++Step) {
            const float Z = (static_cast<float>(Step) + 0.5f) / Steps;
            Sum += Brightness(Z) * 2 * Z / Steps;
        }
        return Sum;
    }();
    return Brightness(Height) / Mean;
}

float Photometry::DaylightAdaptation(float ShareOfOutdoors)
{
    constexpr float Strength = 0.85f;
    constexpr float MostGain = 40;
    return std::clamp(std::pow(std::max(ShareOfOutdoors, 1e-6f), -Strength), 1.0f, MostGain);
}

FLampBeam::FLampBeam(const FLocalLight& Light)
    : Position(Light.Position),
      Axis(Light.Rotation * Math::Forward),
      Reach(std::max(1.0f, Light.AttenuationRadius)),
      bFlat(Light.Type == ELocalLightType::Rect)
{
    SourceRadius = bFlat ? std::sqrt(std::abs(Light.SourceWidth * Light.SourceHeight) / Pi)
                         : std::max(Light.SourceRadius, Light.SoftSourceRadius) + Light.SourceLength / 4;
    SourceRadius = std::max(SmallestSource, SourceRadius);

    float Steradians = 4 * Pi;
    if (Light.Type != ELocalLightType::Point) {
        constexpr float SharpestEdge = 0.002f;
        const FVector2f Cone = ConeOf(Light);
        ConeScale = 1 / std::max(Cone.x - Cone.y, std::min(SharpestEdge, 1 - Cone.y));
        ConeOffset = -Cone.y * ConeScale;
        Steradians = bFlat ? Pi : 2 * Pi * (1 - Cone.y);
    }
    Strength =
        Light.Emission.GetColoredIntensity() * (Photometry::LightPerLux * SquareCentimetresPerSquareMetre / Steradians);
}

float FLampBeam::GetFalloffAt(const FVector3f& Point) const
{
    const float Squared = std::max(Math::SizeSquared(Point - Position), 1e-4f);
    const float Cosine = glm::dot(Point - Position, Axis) / std::sqrt(Squared);
    return Falloff(Squared, Cosine, Reach * Reach, ConeScale, ConeOffset, bFlat ? 1.0f : 0.0f,
                   SourceRadius * SourceRadius);
}

FVector3f FLampBeam::GetLightAt(const FVector3f& Point) const
{
    return Strength * GetFalloffAt(Point);
}
