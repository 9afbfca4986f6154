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
    ShowThrough(false);
    SetTSID(Geometry.ObjectID);
    const std::shared_ptr<UStaticMesh> Mesh = BuildStaticMeshFromGeometry(Geometry);
    MeshComponent->SetStaticMesh(Mesh);
    BuildMeshDistanceField(Mesh);
    ElementTSID = Geometry.ObjectID;
    InitMaterialIDs(Geometry.ObjectID, ConvertForGeometry(Geometry));
    UpdateThrough();
}
