#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/World/Components/PrimitiveComponent.h"

// Shows a mesh, with materials of its own choice in any of the mesh's slots.
class UMeshComponent : public UPrimitiveComponent {
public:
    // A mesh that renders custom depth with this stencil value wears the selection outline.
    static constexpr int OutlineStencilValue = 20;

    // It is hit where it is seen: on its triangles, and only while it is visible.
    UMeshComponent() { SetCollisionProfileName("BlockAll"); }

    // May be null.
    const std::shared_ptr<UStaticMesh>& GetMesh() const { return Mesh; }
    FBox GetLocalBounds() const override;

    int GetNumMaterials() const;
    // The override, else the mesh's own; null when there is neither.
    std::shared_ptr<UMaterialInterface> GetMaterial(int Slot) const;
    FMaterialList GetMaterials() const;
    // Null goes back to the mesh's own. Overrides outlast a change of mesh.
    void SetMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material);
    // Puts a changeable copy of the slot's material into the slot.
    std::shared_ptr<UMaterialInstanceDynamic> CreateDynamicMaterialInstance(int Slot);

    bool GetCastShadow() const { return bCastShadow; }
    void SetCastShadow(bool bNewCastShadow);

    void SetRenderCustomDepth(bool bRender);
    void SetCustomDepthStencilValue(int Value);

protected:
    void ShowMesh(std::shared_ptr<UStaticMesh> NewMesh);
    void UpdateScene() override;
    bool DescribeCollider(FCollisionBody& Body) const override;

    // Set in the constructor.
    bool bMeshChangesOften = false;

private:
    const FSceneId SceneId = NewSceneId();
    std::shared_ptr<UStaticMesh> Mesh;
    FMaterialList OverrideMaterials;
    int CustomDepthStencilValue = 0;
    bool bCastShadow = true;
    bool bRenderCustomDepth = false;
};
