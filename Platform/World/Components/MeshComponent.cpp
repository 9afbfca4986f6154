#include "Platform/World/Components/MeshComponent.h"

#include "Platform/Trace/CollisionScene.h"
#include "Platform/World/World.h"

FBox UMeshComponent::GetLocalBounds() const
{
    return Mesh ? Mesh->GetBounds() : FBox();
}

int UMeshComponent::GetNumMaterials() const
{
    return Mesh ? static_cast<int>(Mesh->GetMaterials().size()) : 0;
}

std::shared_ptr<UMaterialInterface> UMeshComponent::GetMaterial(int Slot) const
{
    if (Slot < 0)
        return nullptr;
    if (Slot < std::ssize(OverrideMaterials) && OverrideMaterials[Slot])
        return OverrideMaterials[Slot];
    return Slot < GetNumMaterials() ? Mesh->GetMaterials()[Slot] : nullptr;
}

FMaterialList UMeshComponent::GetMaterials() const
{
    FMaterialList Materials;
    for (int Slot = 0; Slot < GetNumMaterials(); ++Slot)
        Materials.push_back(GetMaterial(Slot));
    return Materials;
}

void UMeshComponent::SetMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material)
{
    if (Slot < 0)
        return;
    if (Slot >= std::ssize(OverrideMaterials))
        OverrideMaterials.resize(Slot + 1);
    OverrideMaterials[Slot] = std::move(Material);
    UpdateScene();
}

std::shared_ptr<UMaterialInstanceDynamic> UMeshComponent::CreateDynamicMaterialInstance(int Slot)
{
    auto Instance = UMaterialInstanceDynamic::Create(GetMaterial(Slot));
    SetMaterial(Slot, Instance);
    return Instance;
}

void UMeshComponent::SetCastShadow(bool bNewCastShadow)
{
    bCastShadow = bNewCastShadow;
    UpdateScene();
}

void UMeshComponent::SetRenderCustomDepth(bool bRender)
{
    bRenderCustomDepth = bRender;
    UpdateScene();
}

void UMeshComponent::SetCustomDepthStencilValue(int Value)
{
    CustomDepthStencilValue = Value;
    UpdateScene();
}

void UMeshComponent::ShowMesh(std::shared_ptr<UStaticMesh> NewMesh)
{
    if (NewMesh == Mesh)
        return;
    Mesh = std::move(NewMesh);
    NoticeShapeChange();
}

void UMeshComponent::UpdateScene()
{
    if (!GetWorld())
        return;
    FScene& Scene = GetWorld()->GetScene();
    if (!IsRegistered() || !IsVisible() || !GetLocalBounds().bIsValid) {
        Scene.Meshes.Remove(SceneId);
        Scene.Outlined.Remove(SceneId);
        return;
    }
    const FMatrix ToWorld = GetComponentTransform().ToMatrix();
    Scene.Meshes.Set(SceneId, {Mesh, GetMaterials(), ToWorld, bCastShadow, bHelper});
    if (bRenderCustomDepth && CustomDepthStencilValue == OutlineStencilValue)
        Scene.Outlined.Set(SceneId, {.Mesh = Mesh, .ToWorld = ToWorld});
    else
        Scene.Outlined.Remove(SceneId);
}

bool UMeshComponent::DescribeCollider(FCollisionBody& Body) const
{
    if (!IsVisible() || !GetLocalBounds().bIsValid)
        return false;
    const auto IsTwoSided = [this](int Face) {
        const auto Material = GetMaterial(Mesh->GetSections()[Mesh->GetSectionOfFace(Face)].MaterialIndex);
        return Material && Material->GetModel().bTwoSided;
    };
    Body.Collider = FMeshCollider{Mesh, GetComponentTransform().ToMatrix(), bMeshChangesOften, IsTwoSided};
    return true;
}
