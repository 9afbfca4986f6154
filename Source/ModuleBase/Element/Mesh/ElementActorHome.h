#pragma once

#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

// A wall, floor, ceiling, beam or pillar. The plan places it, so its transform parameters are not used.
class AElementActorHome : public AElementMeshActor {
public:
    // It never wears the selection outline.
    void OnSelectChange() override {}
    // Its place is the origin and its mesh stands where it belongs, so the lowest point of the mesh tells its storey: a
    // floor, wall, sill or beam lies on or above the floor of its own storey and below the next.
    double GetCutHeight() const override { return Bottom; }

protected:
    bool NativeInit(const FElementInitData& Init) override;
    void SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material) override;

private:
    double Bottom = 0;
};
