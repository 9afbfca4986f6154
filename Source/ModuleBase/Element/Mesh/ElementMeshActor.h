#pragma once

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "Platform/World/Components/StaticMeshComponent.h"

// Base of the elements that are one mesh, which can be painted.
class AElementMeshActor : public AElementActor, public IElementMaterial {
public:
    AElementMeshActor();

    std::vector<int> GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex, int MaterialID,
                                        bool bFromCurrent = false) const override;
    UMeshComponent* GetPaintedMesh() const override { return MeshComponent; }
    void OnSelectChange() override { MeshComponent->SetRenderCustomDepth(IsHighlighted()); }
    bool IsShownThrough() const override { return !ThroughMaterialCache.empty(); }

    UStaticMeshComponent* const MeshComponent;

protected:
    // Takes the record's mesh, id and materials.
    void ShowGeometry(const FResourceGeometry& Geometry);
    // Puts the see-through material on or takes it off, as bSeeThrough says.
    void SwapThroughMaterials();
    void SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material) override;

private:
    void EndThrough();

    // What the slots would show without the see-through material. Paint that arrives meanwhile lands here.
    FMaterialList ThroughMaterialCache;
};
