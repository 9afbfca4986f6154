#include "Platform/Scene/Lights.h"

namespace {

// Planck's law at one wavelength for each of red, green and blue, up to a constant factor.
FVector3f BlackBodyRadiance(float Kelvin)
{
    constexpr FVector3f Micrometres{0.610f, 0.550f, 0.465f};
    constexpr float SecondRadiationConstant = 14388;
    return 1.0f / (glm::exp(SecondRadiationConstant / (Micrometres * Kelvin)) - 1.0f);
}

} // namespace

FVector3f ColorOfTemperature(float Kelvin)
{
    constexpr float White = 6500;
    const FVector3f Color = BlackBodyRadiance(std::clamp(Kelvin, 1000.0f, 15000.0f)) / BlackBodyRadiance(White);
    return Color / Luminance(Color);
}

FVector3f FLightEmission::GetColoredIntensity() const
{
    const FVector3f Tint = bUseTemperature ? ColorOfTemperature(Temperature) : FVector3f(1);
    const FVector3f Result = ToRgb(Color) * Tint * Intensity;
    return Math::IsFinite(Result) ? glm::max(Result, 0.0f) : FVector3f(0);
}
