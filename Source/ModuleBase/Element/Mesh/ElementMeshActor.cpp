#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

AElementMeshActor::AElementMeshActor() : MeshComponent(CreateComponent<UStaticMeshComponent>("MeshComponent"))
{
    MeshComponent->SetCollisionProfileName("Outline");
    MeshComponent->SetCustomDepthStencilValue(UMeshComponent::OutlineStencilValue);
    MeshComponent->AttachToComponent(GetRootComponent());
    MaterialSlot->SetOwnActor(this);
}

std::vector<int> AElementMeshActor::GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex,
                                                       int MaterialID, bool bFromCurrent) const
{
    if (!HitComponent || HitComponent->GetOwner() != this)
        return {};
    const int Slot = FindSlotOfFace(FaceIndex).value_or(0);
    const std::vector<int>& Current = GetMaterialIDs();
    if (bFromCurrent && (Slot >= std::ssize(Current) || Current[Slot] == MaterialID))
        return Current;
    std::vector<int> IDs = GetSavedMaterialIDs();
    if (Slot < std::ssize(IDs))
        IDs[Slot] = MaterialID;
    return IDs;
}

void AElementMeshActor::ShowGeometry(const FResourceGeometry& Geometry)
{
    EndThrough();
    SetTSID(Geometry.ObjectID);
    const std::shared_ptr<UStaticMesh> Mesh = BuildStaticMeshFromGeometry(Geometry);
    MeshComponent->SetStaticMesh(Mesh);
    BuildMeshDistanceField(Mesh);
    ElementTSID = Geometry.ObjectID;
    InitMaterialIDs(Geometry.ObjectID, ConvertForGeometry(Geometry));
    UpdateThrough();
}

void AElementMeshActor::SwapThroughMaterials()
{
    EndThrough();
    if (!bSeeThrough)
        return;
    ThroughMaterialCache = MeshComponent->GetMaterials();
    for (int Slot = 0; Slot < std::ssize(ThroughMaterialCache); ++Slot)
        MeshComponent->SetMaterial(Slot, UElementModule::Get()->ThroughMaterial);
}

void AElementMeshActor::EndThrough()
{
    for (int Slot = 0; Slot < std::ssize(ThroughMaterialCache); ++Slot)
        MeshComponent->SetMaterial(Slot, ThroughMaterialCache[Slot]);
    ThroughMaterialCache.clear();
}

void AElementMeshActor::SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material)
{
    if (Slot >= 0 && Slot < std::ssize(ThroughMaterialCache))
        ThroughMaterialCache[Slot] = std::move(Material);
    else
        IElementMaterial::SetMeshComponentMaterial(Slot, std::move(Material));
}
