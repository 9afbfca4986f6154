#include "ModuleBase/Element/Mesh/ElementActorHome.h"

#include "ModuleBase/Element/ElementModule.h"

#include <cmath>
#include <limits>

bool AElementActorHome::NativeInit(const FElementInitData& Init)
{
    const auto* Geometry = std::get_if<FGeometryInit>(&Init);
    if (!Geometry || !Geometry->Data)
        return false;
    Tags = {Geometry->Data->TagList.begin(), Geometry->Data->TagList.end()};
    SetActorTransform(FTransform::FromMatrix(Geometry->Data->Matrix));
    const FTransform Placed = GetActorTransform();
    Bottom = std::numeric_limits<double>::infinity();
    for (const FVector& Vertex : Geometry->Data->Vertices)
        Bottom = std::min(Bottom, Placed.TransformPosition(Vertex).z);
    if (!std::isfinite(Bottom))
        Bottom = Placed.Translation.z;
    ShowGeometry(*Geometry->Data);
    // Until their own materials have loaded.
    for (int Slot = 0; Slot < MeshComponent->GetNumMaterials(); ++Slot)
        if (!MeshComponent->GetMaterial(Slot))
            SetMeshComponentMaterial(Slot, nullptr);
    return true;
}

void AElementActorHome::SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material)
{
    AElementMeshActor::SetMeshComponentMaterial(Slot, Material ? Material : UElementModule::Get()->HomeDefaultMaterial);
}
