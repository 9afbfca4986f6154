#include "Platform/World/EnvironmentActors.h"

#include "Platform/World/World.h"

void APostProcessVolume::BeginPlay()
{
    AActor::BeginPlay();
    ApplySettings();
}

void APostProcessVolume::ApplySettings() const
{
    if (!GetWorld())
        return;
    FRenderSettings& Render = GetWorld()->GetScene().Settings;
    const FRenderSettings Defaults;
    Render.LightQuality =
        Settings.bOverride_LumenFinalGatherQuality ? Settings.LumenFinalGatherQuality : Defaults.LightQuality;
    const bool bBounded = Settings.bOverride_AutoExposureMinBrightness && Settings.bOverride_AutoExposureMaxBrightness;
    Render.bAutoExposure = !bBounded || Settings.AutoExposureMinBrightness < Settings.AutoExposureMaxBrightness;
    Render.ExposureBias = Settings.bOverride_AutoExposureBias ? Settings.AutoExposureBias : Defaults.ExposureBias;
    Render.SketchWeight = Settings.WeightedBlendables.empty() ? 0 : Settings.WeightedBlendables.front().Weight;
}

ASkyLight::ASkyLight() : LightComponent(CreateComponent<USkyLightComponent>("LightComponent"))
{
    SetRootComponent(LightComponent);
}

ADirectionalLight::ADirectionalLight() : LightComponent(CreateComponent<UDirectionalLightComponent>("LightComponent"))
{
    SetRootComponent(LightComponent);
}

AStaticMeshActor::AStaticMeshActor() : StaticMeshComponent(CreateComponent<UStaticMeshComponent>("StaticMeshComponent"))
{
    SetRootComponent(StaticMeshComponent);
}
