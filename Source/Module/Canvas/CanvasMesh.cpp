#include "Module/Canvas/CanvasMesh.h"

#include "Module/Canvas/CanvasProxy.h"
#include "Platform/Core/Geometry.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/Components/DynamicMeshComponent.h"

namespace {

// The plan is unlit and has one material for each mesh, so only positions and colours count.
FMeshData ToMeshData(const FResourceGeometry& Geometry)
{
    FMeshData Mesh;
    for (std::size_t Index = 0; Index < Geometry.Vertices.size(); ++Index) {
        const FLinearColor Color = Index < Geometry.Colors.size() ? Geometry.Colors[Index] : Colors::White;
        Mesh.Vertices.push_back(
            {.Position = Geometry.Vertices[Index], .Normal = Math::Up, .Color = {Color.R, Color.G, Color.B, Color.A}});
    }
    Mesh.Indices.assign(Geometry.Triangles.begin(), Geometry.Triangles.end());
    return Mesh;
}

} // namespace

ACanvasMesh::ACanvasMesh() : MeshComponent(CreateComponent<UDynamicMeshComponent>("MeshComponent"))
{
    SetRootComponent(MeshComponent);
    MeshComponent->SetCastShadow(false);
}

void ACanvasMesh::Rebuild(const FCanvasMeshProxy& Proxy)
{
    mGeoType = Proxy.GeoType;
    MeshComponent->SetMeshData(ToMeshData(Proxy.Geometry));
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

void ACanvasMesh::Place(FCanvasMeshProxy& Proxy)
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
        return;
    SetActorTransform(Wanted);
    UpdatePlanBounds();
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
