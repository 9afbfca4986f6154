#pragma once

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "Platform/World/Components/StaticMeshComponent.h"

// Base of the elements that are one mesh, which can be painted, and which the bird's-eye view can see through.
class AElementMeshActor : public AElementActor, public IElementMaterial {
public:
    AElementMeshActor();

    std::vector<int> GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex, int MaterialID,
                                        bool bFromCurrent = false) const override;
    UMeshComponent* GetPaintedMesh() const override { return MeshComponent; }
    void OnSelectChange() override { MeshComponent->SetRenderCustomDepth(IsHighlighted()); }
    void UpdateThrough() override { ShowThrough(bSeeThrough); }

    UStaticMeshComponent* const MeshComponent;

protected:
    // Takes the record's mesh, id and materials.
    void ShowGeometry(const FResourceGeometry& Geometry);
};
