#include "Platform/World/Components/CameraComponent.h"

namespace {

// In millimetres.
constexpr double SensorWidth = 23.76;
constexpr double ShortestFocalLength = 4;
constexpr double LongestFocalLength = 1000;

double FieldOfViewOf(double FocalLength)
{
    return glm::degrees(2 * std::atan(SensorWidth / (2 * FocalLength)));
}

} // namespace

FSceneView UCameraComponent::GetCameraView() const
{
    FSceneView View{GetComponentLocation(), GetComponentRotation(), ProjectionMode, FieldOfView, OrthoWidth};
    if (!View.IsPerspective())
        View.BackgroundColor = OrthoBackground;
    return View;
}

void UCameraComponent::SetFieldOfView(double Degrees)
{
    if (std::isfinite(Degrees))
        FieldOfView = Degrees;
}

void UCameraComponent::SetOrthoWidth(double Width)
{
    if (std::isfinite(Width))
        OrthoWidth = Width;
}

void UCineCameraComponent::SetFieldOfView(double Degrees)
{
    UCameraComponent::SetFieldOfView(
        std::clamp(Degrees, FieldOfViewOf(LongestFocalLength), FieldOfViewOf(ShortestFocalLength)));
}
