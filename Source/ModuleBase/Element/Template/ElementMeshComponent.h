#pragma once

#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "Platform/World/Components/StaticMeshComponent.h"

struct FResourceLibrary;

// One child of a template: a piece of generated geometry or a library model.
class UElementMeshComponent : public UStaticMeshComponent, public IElementMaterial {
public:
    UElementMeshComponent() { SetCustomDepthStencilValue(OutlineStencilValue); }

    void SetStaticMeshFromGeometry(const FResourceGeometry& Geometry);
    void SetStaticMeshFromLibrary(const FResourceLibrary& Model);

    // In the world.
    FMatrix GetMatrix() const { return GetComponentTransform().ToMatrix(); }
    int GetTSID() const { return TSID; }
    // Also after a load that failed, so that nobody waits for ever.
    bool IsMeshLoaded() const { return bMeshLoaded; }

    // A piece of geometry is painted as a whole, a model slot by slot.
    std::vector<int> GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex, int MaterialID,
                                        bool bFromCurrent = false) const override;
    // Ends the preview on the whole template.
    void RestoreMaterialIDs() override;
    UMeshComponent* GetPaintedMesh() const override { return Self; }

private:
    UMeshComponent* const Self = this;
    int TSID = -1;
    bool bMeshLoaded = false;
    bool bLibraryMesh = false;
};
