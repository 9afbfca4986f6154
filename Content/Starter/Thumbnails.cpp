#include "Content/Starter/Thumbnails.h"

#include "Content/Starter/Shapes.h"
#include "Platform/Scene/BasicShapes.h"

namespace {

// The thumbnail light: a sky of 1.5 and one light of 2 pi from pitch -60 and yaw 280.
constexpr float SkyBrightness = 1.5F;
constexpr float LightIntensity = 2 * std::numbers::pi_v<float>;
constexpr FRotator LightRotation{-60, 280, 0};
// How much brighter our sun must be than that light for the same picture: our sun is in lux, against a sky of 1.
constexpr float LuxPerUnit = 8;
constexpr FLinearColor MidGrey{0.22F, 0.22F, 0.22F};
// That light washes pale cloth and wood out to white at the camera's own exposure; this many stops less keeps their
// colour and grain readable on a small tile.
constexpr float ExposureStops = -1.25F;

// Looking down at this pitch at a model's front, which faces +Y, a little from one side.
constexpr FRotator CameraRotation{-24, 242, 0};
constexpr double FieldOfView = 30;

void AddGround(FScene& Scene, const FBox& Bounds)
{
    static const auto Ground =
        std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = MidGrey, .Roughness = 0.9F});
    const double Reach = glm::length(Bounds.GetSize()) * 4 + 400;
    Scene.Meshes.Set(
        NewSceneId(),
        {std::make_shared<UStaticMesh>(BasicShapes::Plane(FVector2f(static_cast<float>(Reach)))),
         {Ground},
         FTransform{.Translation = FVector(Bounds.GetCenter().x, Bounds.GetCenter().y, Bounds.Min.z)}.ToMatrix(),
         false});
}

} // namespace

QImage ThumbnailStudio::Model(const std::shared_ptr<const UStaticMesh>& Mesh)
{
    FScene Scene;
    Scene.Meshes.Set(NewSceneId(), {Mesh});
    return Shoot(Scene, Mesh->GetBounds());
}

QImage ThumbnailStudio::Group(const std::vector<std::pair<std::shared_ptr<const UStaticMesh>, FMatrix>>& Parts)
{
    FScene Scene;
    FBox Bounds;
    for (const auto& [Mesh, Where] : Parts) {
        Scene.Meshes.Set(NewSceneId(), {Mesh, {}, Where});
        Bounds += TransformBox(Where, Mesh->GetBounds());
    }
    return Shoot(Scene, Bounds);
}

QImage ThumbnailStudio::Material(const std::shared_ptr<UMaterialInterface>& Material)
{
    FScene Scene;
    static const auto Ball = std::make_shared<UStaticMesh>(BasicShapes::Sphere(40, 96, 48));
    static const auto Slab = std::make_shared<UStaticMesh>(Shapes::RoundedBox({110, 110, 8}, 3));
    Scene.Meshes.Set(NewSceneId(), {Ball, {Material}, FTransform{.Translation = {0, 0, 48}}.ToMatrix()});
    Scene.Meshes.Set(NewSceneId(), {Slab, {Material}, FTransform{.Translation = {0, 0, 4}}.ToMatrix()});
    return Shoot(Scene, FBox({-55, -55, 0}, {55, 55, 88}));
}

QImage ThumbnailStudio::Shoot(FScene& Scene, const FBox& Bounds)
{
    AddGround(Scene, Bounds);
    Scene.Sky.Intensity = SkyBrightness;
    Scene.Sun.Emission.Intensity = LightIntensity * LuxPerUnit;
    Scene.Sun.Direction = LightRotation.GetForwardVector();
    Scene.Settings.bAutoExposure = false;
    Scene.Settings.ExposureBias = ExposureStops;
    Scene.Settings.LightQuality = 8;

    const double Radius = std::max(glm::length(Bounds.GetExtent()), 1.0);
    const double Distance = Radius / std::sin(glm::radians(FieldOfView / 2)) * 1.02;
    FSceneView View{.Location = Bounds.GetCenter() - CameraRotation.GetForwardVector() * Distance,
                    .Rotation = CameraRotation,
                    .FieldOfView = FieldOfView,
                    .Size = {Size, Size},
                    .BackgroundColor = MidGrey};
    return Renderer.Render(Scene, View);
}
