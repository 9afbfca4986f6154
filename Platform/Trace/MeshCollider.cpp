#include "Platform/Trace/MeshCollider.h"

#include "Platform/Rays/MeshBvh.h"
#include "Platform/Scene/StaticMesh.h"

namespace {

constexpr int MostFacesWithoutTree = 16;
// Makes up for the tree's single precision, in cm.
constexpr double SearchMargin = 1;

bool IsMirrored(const FMatrix& Matrix)
{
    return glm::determinant(glm::dmat3(Matrix)) < 0;
}

} // namespace

FBox FMeshCollider::GetBounds() const
{
    return TransformBox(ToWorld, Mesh->GetBounds());
}

std::optional<FContact> FMeshCollider::Line(const FVector& Start, const FVector& Motion) const
{
    // Only the part of the line near the mesh is searched, which keeps a far camera from costing precision.
    const auto Near = Contact::ClipToBox(Start, Motion, GetBounds().ExpandBy(SearchMargin));
    if (!Near)
        return std::nullopt;
    const FVector From = Start + Motion * Near->Enter;
    const FVector To = Start + Motion * Near->Exit;

    const double Handedness = IsMirrored(ToWorld) ? -1 : 1;
    const auto IsSeen = [&](int Face) {
        const double Approach = Handedness * glm::dot(GetFace(Face).GetNormal(), Motion);
        return Approach < 0 || (Approach > 0 && IsTwoSided && IsTwoSided(Face));
    };

    if (const MeshBvh* Bvh = FindTree()) {
        const FMatrix ToLocal = glm::inverse(ToWorld);
        const auto Face =
            Bvh->FindFirstFace(Math::TransformPosition(ToLocal, From), Math::TransformPosition(ToLocal, To), IsSeen);
        if (!Face)
            return std::nullopt;
        const FTriangle Triangle = GetFace(*Face);
        const FVector Normal = Triangle.GetNormal() * -glm::sign(glm::dot(Triangle.GetNormal(), Motion));
        const double Exact = glm::dot(Triangle.Corners[0] - Start, Normal) / glm::dot(Motion, Normal);
        const double Time = glm::clamp(Exact, Near->Enter, Near->Exit);
        return FContact{Time, Start + Motion * Time, Normal, false, *Face};
    }

    std::optional<FContact> First;
    ForEachFaceIn(FBox::Around(std::array{From, To}), [&](int Face, const FTriangle& Triangle) {
        const std::optional<FContact> Found = Contact::Line(Start, Motion, Triangle);
        if (Found && (!First || Found->Time < First->Time) && IsSeen(Face)) {
            First = Found;
            First->FaceIndex = Face;
        }
    });
    return First;
}

void FMeshCollider::ForEachFaceIn(const FBox& Box, const std::function<void(int, const FTriangle&)>& Visit) const
{
    const FBox Searched = Box.ExpandBy(SearchMargin);
    const auto Offer = [&](int Face) {
        const FTriangle Triangle = GetFace(Face);
        if (Triangle.GetBounds().Intersects(Searched) && Triangle.GetNormal() != FVector(0))
            Visit(Face, Triangle);
    };
    if (const MeshBvh* Bvh = FindTree())
        return Bvh->ForEachFaceNear(TransformBox(glm::inverse(ToWorld), Searched), Offer);
    for (int Face = 0; Face < Mesh->GetNumTriangles(); ++Face)
        Offer(Face);
}

const MeshBvh* FMeshCollider::FindTree() const
{
    // A mesh that is scaled flat has no space of its own to search in.
    constexpr double LeastVolumeScale = 1e-12;
    if (bChangesOften || Mesh->GetNumTriangles() <= MostFacesWithoutTree ||
        std::abs(glm::determinant(glm::dmat3(ToWorld))) < LeastVolumeScale)
        return nullptr;
    if (!Tree)
        Tree = MeshBvh::Of(Mesh);
    return Tree.get();
}

FTriangle FMeshCollider::GetFace(int Face) const
{
    FTriangle Triangle;
    for (int Corner = 0; Corner < 3; ++Corner) {
        const FMeshVertex& Vertex = Mesh->GetVertices()[Mesh->GetIndices()[3 * Face + Corner]];
        Triangle.Corners[Corner] = Math::TransformPosition(ToWorld, Vertex.Position);
    }
    return Triangle;
}
