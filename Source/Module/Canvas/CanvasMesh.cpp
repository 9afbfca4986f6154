#include "Module/Canvas/CanvasMesh.h"

#include "Module/Canvas/CanvasProxy.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Geometry.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/Components/DynamicMeshComponent.h"

ACanvasMesh::ACanvasMesh() : MeshComponent(CreateComponent<UDynamicMeshComponent>("MeshComponent"))
{
    SetRootComponent(MeshComponent);
    MeshComponent->SetCastShadow(false);
}

void ACanvasMesh::Rebuild(const FCanvasMeshProxy& Proxy)
{
    mGeoType = Proxy.GeoType;
    FMeshData Mesh;
    UResourceModule::UpdateDynamicMesh(Mesh, Proxy.Geometry);
    MeshComponent->SetMeshData(std::move(Mesh));
    UpdatePlanBounds();
}

void ACanvasMesh::ShowMaterial(const FCanvasMeshProxy& Proxy)
{
    std::shared_ptr<UMaterialInterface> Material = Proxy.Material;
    if (FMaterialModel Model = Material->GetModel(); Model.SortPriority != Proxy.SortPriority) {
        Model.SortPriority = Proxy.SortPriority;
        Material = std::make_shared<UMaterialInterface>(std::move(Model));
    }
    MeshComponent->SetMaterial(0, std::move(Material));
}

bool ACanvasMesh::Place(FCanvasMeshProxy& Proxy)
{
    FTransform Wanted = GetActorTransform();
    if (Proxy.Transform != FMatrix(1)) {
        Wanted = FTransform::FromMatrix(Proxy.Transform);
    } else {
        if (std::exchange(Proxy.bLocationDirty, false))
            Wanted.Translation = FVector(Proxy.Location, 0);
        if (std::exchange(Proxy.bRotationDirty, false))
            Wanted.Rotation = FRotator{.Yaw = Proxy.Yaw}.Quaternion();
    }
    Wanted.Translation.z = Proxy.Depth;
    if (Wanted == GetActorTransform())
        return false;
    SetActorTransform(Wanted);
    UpdatePlanBounds();
    return true;
}

void ACanvasMesh::UpdatePlanBounds()
{
    const FBox Bounds = MeshComponent->GetWorldBounds();
    PlanBounds = Bounds.bIsValid ? FBox2D(Bounds.Min, Bounds.Max) : FBox2D();
}

bool ACanvasMesh::Covers(const FVector2D& Point) const
{
    if (!PlanBounds.Contains(Point) || IsHidden())
        return false;
    const FVector2D Local = GetActorTransform().InverseTransformPosition(FVector(Point, 0));
    const FMeshData& Mesh = MeshComponent->GetMesh()->GetData();
    const auto Corner = [&](int Index) { return FVector2D(Mesh.Vertices[Mesh.Indices[Index]].Position); };
    for (int First = 0; First < 3 * Mesh.GetNumTriangles(); First += 3)
        if (Geometry::IsPointInPolygon(Local, std::array{Corner(First), Corner(First + 1), Corner(First + 2)}))
            return true;
    return false;
}
