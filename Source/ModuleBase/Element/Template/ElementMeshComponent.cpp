#include "ModuleBase/Element/Template/ElementMeshComponent.h"

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Paths.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

void UElementMeshComponent::SetStaticMeshFromGeometry(const FResourceGeometry& Geometry)
{
    MaterialSlot->SetOwnActor(Cast<AElementActor>(GetOwner()));
    bMeshLoaded = true;
    bLibraryMesh = false;
    TSID = Geometry.ObjectID;
    ComponentTags = {Geometry.TagList.begin(), Geometry.TagList.end()};
    SetRelativeTransform(FTransform::FromMatrix(Geometry.Matrix));
    const std::shared_ptr<UStaticMesh> Mesh = BuildStaticMeshFromGeometry(Geometry);
    SetStaticMesh(Mesh);
    BuildMeshDistanceField(Mesh);
    if (Geometry.MaterialList.empty())
        InitMaterial(TSID);
    else
        InitMaterialIDs(TSID, std::vector(GetNumMaterials(), Geometry.MaterialList[0]));
}

void UElementMeshComponent::SetStaticMeshFromLibrary(const FResourceLibrary& Model)
{
    MaterialSlot->SetOwnActor(Cast<AElementActor>(GetOwner()));
    bMeshLoaded = false;
    bLibraryMesh = true;
    TSID = Model.ObjectID;
    ComponentTags = {Model.TagList.begin(), Model.TagList.end()};
    SetRelativeTransform(FTransform::FromMatrix(Model.Matrix));
    SetRelativeScale3D(Model.LibraryScale);
    if (Paths::HasParentStep(Model.LoadPath)) {
        bMeshLoaded = true;
        return Log(ELogLevel::Error, Model.LoadPath);
    }
    UResourceModule::Get()
        ->Load(EResourceKind::Asset, AElementActorLibrary::GetMeshAssetPath(Model.LoadPath))
        .Bind(this, [this, Overrides = Model.OverrideMaterialMap](UResourceLoadBase& Request) {
            bMeshLoaded = true;
            if (const auto Loaded = Request.GetAssetAs<UStaticMesh>()) {
                SetStaticMesh(Loaded);
                InitMaterial(TSID, Overrides);
            }
        });
}

std::vector<int> UElementMeshComponent::GetPickMaterialIDs(const UPrimitiveComponent* HitComponent, int FaceIndex,
                                                           int MaterialID, bool /*bFromCurrent*/) const
{
    if (HitComponent != this)
        return {};
    if (!bLibraryMesh)
        return std::vector(GetNumMaterials(), MaterialID);
    std::vector<int> IDs = GetSavedMaterialIDs();
    if (const std::optional<int> Slot = FindSlotOfFace(FaceIndex); Slot && *Slot < std::ssize(IDs))
        IDs[*Slot] = MaterialID;
    return IDs;
}

void UElementMeshComponent::RestoreMaterialIDs()
{
    for (UElementMeshComponent* Child : GetOwner()->GetComponents<UElementMeshComponent>())
        Child->IElementMaterial::RestoreMaterialIDs();
}
