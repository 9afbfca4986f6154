#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/World/SceneComponent.h"

// A light shines while it is registered and visible. Platform/Scene/Lights.h gives the units.
class ULightComponent : public USceneComponent {
public:
    const FLightEmission& GetEmission() const { return Emission; }
    void SetIntensity(float Value) { Change(Emission.Intensity, Value); }
    void SetLightColor(const FLinearColor& Value) { Change(Emission.Color, Value); }
    void SetTemperature(float Kelvin) { Change(Emission.Temperature, Kelvin); }
    void SetUseTemperature(bool bUse) { Change(Emission.bUseTemperature, bUse); }
    void SetIndirectLightingIntensity(float Value) { Change(Emission.IndirectIntensity, Value); }
    void SetCastShadows(bool bCast) { Change(Emission.bCastShadows, bCast); }

protected:
    explicit ULightComponent(const FLightEmission& InEmission) : Emission(InEmission) {}

    void OnRegister() override { Publish(); }
    void OnUnregister() override;
    void OnTransformChanged() override { Publish(); }
    void OnStateChanged() override { Publish(); }

    template <class T>
    void Change(T& Field, const T& Value)
    {
        Field = Value;
        if (IsRegistered())
            Publish();
    }

    // Without intensity while the light is hidden.
    FLightEmission GetShownEmission() const;
    virtual void UpdateScene(FScene& Scene) const = 0;

private:
    void Publish() const;

    FLightEmission Emission;
};

// A lamp; its intensity is in lumens.
class ULocalLightComponent : public ULightComponent {
public:
    FLocalLight GetLight() const;
    void SetAttenuationRadius(float Radius) { Change(Shape.AttenuationRadius, Radius); }

protected:
    explicit ULocalLightComponent(ELocalLightType Type) : ULightComponent(FLocalLight().Emission), Shape{Type} {}

    void UpdateScene(FScene& Scene) const override;

    FLocalLight Shape;

private:
    const FSceneId SceneId = NewSceneId();
};

class UPointLightComponent : public ULocalLightComponent {
public:
    UPointLightComponent() : ULocalLightComponent(ELocalLightType::Point) {}

    void SetSourceRadius(float Radius) { Change(Shape.SourceRadius, Radius); }
    void SetSoftSourceRadius(float Radius) { Change(Shape.SoftSourceRadius, Radius); }
    void SetSourceLength(float Length) { Change(Shape.SourceLength, Length); }
};

class USpotLightComponent : public UPointLightComponent {
public:
    USpotLightComponent() { Shape.Type = ELocalLightType::Spot; }

    void SetInnerConeAngle(float Degrees) { Change(Shape.InnerConeAngle, Degrees); }
    void SetOuterConeAngle(float Degrees) { Change(Shape.OuterConeAngle, Degrees); }
};

class URectLightComponent : public ULocalLightComponent {
public:
    URectLightComponent() : ULocalLightComponent(ELocalLightType::Rect) {}

    void SetSourceWidth(float Width) { Change(Shape.SourceWidth, Width); }
    void SetSourceHeight(float Height) { Change(Shape.SourceHeight, Height); }
    void SetBarnDoorAngle(float Degrees) { Change(Shape.BarnDoorAngle, Degrees); }
    void SetBarnDoorLength(float Length) { Change(Shape.BarnDoorLength, Length); }
};

// The scene's one sun, which shines along the component's X axis. It takes the place of the default daylight's.
class UDirectionalLightComponent : public ULightComponent {
public:
    UDirectionalLightComponent() : ULightComponent(FSunLight().Emission) {}

protected:
    void UpdateScene(FScene& Scene) const override;
};

// The light of the scene's one sky. It takes the place of the default daylight's.
class USkyLightComponent : public ULightComponent {
public:
    USkyLightComponent() : ULightComponent({}) {}

protected:
    void UpdateScene(FScene& Scene) const override;
};
