#include "Platform/World/Components/LightComponents.h"

#include "Platform/World/World.h"

void ULightComponent::OnUnregister()
{
    Publish();
    USceneComponent::OnUnregister();
}

FLightEmission ULightComponent::GetShownEmission() const
{
    FLightEmission Shown = Emission;
    if (!IsRegistered() || !IsVisible())
        Shown.Intensity = 0;
    return Shown;
}

void ULightComponent::Publish() const
{
    UpdateScene(GetWorld()->GetScene());
}

FLocalLight ULocalLightComponent::GetLight() const
{
    FLocalLight Light = Shape;
    Light.Emission = GetEmission();
    Light.Position = GetComponentLocation();
    Light.Rotation = GetComponentTransform().Rotation;
    return Light;
}

void ULocalLightComponent::UpdateScene(FScene& Scene) const
{
    if (GetShownEmission().Intensity > 0)
        Scene.Lights.Set(SceneId, GetLight());
    else
        Scene.Lights.Remove(SceneId);
}

void UDirectionalLightComponent::UpdateScene(FScene& Scene) const
{
    Scene.Sun = {GetShownEmission(), GetComponentTransform().Rotation * Math::Forward};
}

void USkyLightComponent::UpdateScene(FScene& Scene) const
{
    Scene.Sky = GetShownEmission();
}
