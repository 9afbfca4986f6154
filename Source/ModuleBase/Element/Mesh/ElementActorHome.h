#pragma once

#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

#include <array>
#include <vector>

// A wall, floor, ceiling, beam or pillar. The plan places it, so its transform parameters are not used.
class AElementActorHome : public AElementMeshActor {
public:
    // It never wears the selection outline.
    void OnSelectChange() override {}
    // Its place is the origin and its mesh stands where it belongs, so the lowest point of the mesh tells its storey: a
    // floor, wall, sill or beam lies on or above the floor of its own storey and below the next.
    double GetCutHeight() const override { return Bottom; }
    // Of a room's floor: whether it covers the point of the world's x and y, seen from above, and the area of its
    // triangles so seen, by which floors compare.
    bool Covers(const FVector2D& Point) const;
    double GetCoveredArea() const;
    // The middle of what it covers, by area.
    FVector2D GetCoveredMiddle() const;

protected:
    bool NativeInit(const FElementInitData& Init) override;
    void SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material) override;

private:
    double Bottom = 0;
    // A floor's triangles seen from above; empty for every other piece.
    std::vector<std::array<FVector2D, 3>> Footprint;
};
