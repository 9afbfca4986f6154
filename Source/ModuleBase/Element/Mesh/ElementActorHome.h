#pragma once

#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

// A wall, floor, ceiling, beam or pillar. The plan places it, so its transform parameters are not used.
class AElementActorHome : public AElementMeshActor {
public:
    // It never wears the selection outline.
    void OnSelectChange() override {}

protected:
    bool NativeInit(const FElementInitData& Init) override;
    void SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material) override;
};
