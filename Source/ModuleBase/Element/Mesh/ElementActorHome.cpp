#include "ModuleBase/Element/Mesh/ElementActorHome.h"

#include "ModuleBase/Element/ElementModule.h"

#include <algorithm>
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
    Footprint.clear();
    const std::vector<FVector>& Vertices = Geometry->Data->Vertices;
    const std::vector<int>& Triangles = Geometry->Data->Triangles;
    const auto IsVertex = [&](int Index) { return Index >= 0 && static_cast<std::size_t>(Index) < Vertices.size(); };
    if (ActorHasTag("HomeFloor"))
        for (std::size_t First = 0; First + 2 < Triangles.size(); First += 3) {
            const int Corners[] = {Triangles[First], Triangles[First + 1], Triangles[First + 2]};
            if (!std::ranges::all_of(Corners, IsVertex))
                continue;
            std::array<FVector2D, 3> Seen;
            for (int Corner = 0; Corner < 3; ++Corner)
                Seen[Corner] = FVector2D(Placed.TransformPosition(Vertices[Corners[Corner]]));
            Footprint.push_back(Seen);
        }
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

namespace {

// Twice the signed area.
double Cross(const FVector2D& A, const FVector2D& B, const FVector2D& C)
{
    return (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
}

} // namespace

bool AElementActorHome::Covers(const FVector2D& Point) const
{
    return std::ranges::any_of(Footprint, [&](const std::array<FVector2D, 3>& T) {
        const double Area = Cross(T[0], T[1], T[2]);
        if (std::abs(Area) < 1e-9)
            return false;
        const double Sign = Area > 0 ? 1 : -1;
        return Sign * Cross(T[0], T[1], Point) >= 0 && Sign * Cross(T[1], T[2], Point) >= 0 &&
               Sign * Cross(T[2], T[0], Point) >= 0;
    });
}

double AElementActorHome::GetCoveredArea() const
{
    double Sum = 0;
    for (const std::array<FVector2D, 3>& T : Footprint)
        Sum += std::abs(Cross(T[0], T[1], T[2])) / 2;
    return Sum;
}

FVector2D AElementActorHome::GetCoveredMiddle() const
{
    FVector2D Sum(0);
    double Weight = 0;
    for (const std::array<FVector2D, 3>& T : Footprint) {
        const double Area = std::abs(Cross(T[0], T[1], T[2]));
        Sum += (T[0] + T[1] + T[2]) / 3.0 * Area;
        Weight += Area;
    }
    return Weight > 0 ? Sum / Weight : FVector2D(0);
}
