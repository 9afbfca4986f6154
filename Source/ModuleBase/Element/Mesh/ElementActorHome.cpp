#include "ModuleBase/Element/Mesh/ElementActorHome.h"

#include "ModuleBase/Element/ElementModule.h"

bool AElementActorHome::NativeInit(const FElementInitData& Init)
{
    const auto* Geometry = std::get_if<FGeometryInit>(&Init);
    if (!Geometry || !Geometry->Data)
        return false;
    Tags = {Geometry->Data->TagList.begin(), Geometry->Data->TagList.end()};
    SetActorTransform(FTransform::FromMatrix(Geometry->Data->Matrix));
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
