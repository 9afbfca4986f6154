#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/Components/LightComponents.h"
#include "Platform/World/Components/StaticMeshComponent.h"

class UMaterialInterface;

// A post-process material with its share of the picture.
struct FWeightedBlendable {
    float Weight = 0;
    std::shared_ptr<UMaterialInterface> Object;
};

// How a volume wants the picture made. A value counts only while its override flag is set.
struct FPostProcessSettings {
    bool bOverride_LumenFinalGatherQuality = false;
    // 1 to 10: how many rays gather the bounced light.
    float LumenFinalGatherQuality = 5;
    // Equal brightness bounds fix the exposure; apart, the picture is metered between them.
    bool bOverride_AutoExposureMinBrightness = false;
    float AutoExposureMinBrightness = 1;
    bool bOverride_AutoExposureMaxBrightness = false;
    float AutoExposureMaxBrightness = 1;
    // In stops.
    bool bOverride_AutoExposureBias = false;
    float AutoExposureBias = 0;
    // A first entry with weight draws the scene as a sketch: ink along edges and creases.
    std::vector<FWeightedBlendable> WeightedBlendables;
};

// Gives the whole scene its picture settings. Whoever changes Settings calls ApplySettings.
class APostProcessVolume : public AActor {
public:
    void ApplySettings() const;

    FPostProcessSettings Settings;

protected:
    void BeginPlay() override;
};

// The light of the sky.
class ASkyLight : public AActor {
public:
    ASkyLight();

    USkyLightComponent* const LightComponent;
};

// The sun, which shines along the actor's forward axis.
class ADirectionalLight : public AActor {
public:
    ADirectionalLight();

    UDirectionalLightComponent* const LightComponent;
};

class AStaticMeshActor : public AActor {
public:
    AStaticMeshActor();

    UStaticMeshComponent* const StaticMeshComponent;
};
