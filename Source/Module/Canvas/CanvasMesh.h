#pragma once

#include "Module/Canvas/GeoSecondType.h"
#include "Platform/World/Actor.h"

class UDynamicMeshComponent;
struct FCanvasMeshProxy;

// A filled shape of the plan: a floor, a wall, a widget or a point.
class ACanvasMesh : public AActor {
public:
    ACanvasMesh();

    void Rebuild(const FCanvasMeshProxy& Proxy);
    void ShowMaterial(const FCanvasMeshProxy& Proxy);
    // True when it has moved.
    bool Place(FCanvasMeshProxy& Proxy);
    // Whether a triangle lies at a point of the plan.
    bool Covers(const FVector2D& Point) const;
    // Invalid before the first build; Covers is false outside it.
    const FBox2D& GetPlanBounds() const { return PlanBounds; }

    UDynamicMeshComponent* const MeshComponent;
    EGeoSecondType mGeoType = EGeoSecondType::Undefine;

private:
    void UpdatePlanBounds();

    // Kept because every wall asks every floor.
    FBox2D PlanBounds;
};
