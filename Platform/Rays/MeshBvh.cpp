#include "Platform/Rays/MeshBvh.h"

#include "Platform/Rays/EmbreeDevice.h"
#include "Platform/Scene/StaticMesh.h"

#include <embree3/rtcore.h>

#include <unordered_map>

namespace {

struct FilteredRayContext : RTCIntersectContext {
    const std::function<bool(int)>* Accepts = nullptr;
};

void FilterFace(const RTCFilterFunctionNArguments* Arguments)
{
    const auto Face = static_cast<int>(RTCHitN_primID(Arguments->hit, Arguments->N, 0));
    if (!(*static_cast<const FilteredRayContext*>(Arguments->context)->Accepts)(Face))
        Arguments->valid[0] = 0;
}

bool VisitFace(RTCPointQueryFunctionArguments* Arguments)
{
    (*static_cast<const std::function<void(int)>*>(Arguments->userPtr))(static_cast<int>(Arguments->primID));
    return false;
}

// Embree takes no ray with a coordinate beyond this.
bool IsTraceable(const FVector& Vector)
{
    constexpr double Limit = 1e18;
    return glm::all(glm::lessThan(glm::abs(Vector), FVector(Limit)));
}

} // namespace

std::shared_ptr<const MeshBvh> MeshBvh::Of(const std::shared_ptr<const UStaticMesh>& Mesh)
{
    static std::unordered_map<const UStaticMesh*, std::weak_ptr<const MeshBvh>> Built;
    if (auto Shared = Built[Mesh.get()].lock())
        return Shared;
    std::erase_if(Built, [](const auto& Entry) { return Entry.second.expired(); });
    auto Tree = std::make_shared<const MeshBvh>(Mesh);
    Built[Mesh.get()] = Tree;
    return Tree;
}

MeshBvh::MeshBvh(std::shared_ptr<const UStaticMesh> InMesh)
    : Mesh(std::move(InMesh)), Scene(rtcNewScene(EmbreeDevice()))
{
    RTCGeometry Geometry = rtcNewGeometry(EmbreeDevice(), RTC_GEOMETRY_TYPE_TRIANGLE);
    rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, Mesh->GetVertices().data(),
                               offsetof(FMeshVertex, Position), sizeof(FMeshVertex), Mesh->GetVertices().size());
    rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, Mesh->GetIndices().data(), 0,
                               3 * sizeof(std::uint32_t), Mesh->GetNumTriangles());
    rtcSetGeometryIntersectFilterFunction(Geometry, FilterFace);
    rtcCommitGeometry(Geometry);
    rtcAttachGeometry(Scene, Geometry);
    rtcReleaseGeometry(Geometry);
    // A pointer casts a few rays a frame, so the quickest build beats the quickest tree.
    rtcSetSceneBuildQuality(Scene, RTC_BUILD_QUALITY_LOW);
    rtcSetSceneFlags(Scene, RTC_SCENE_FLAG_ROBUST);
    rtcCommitScene(Scene);
}

MeshBvh::~MeshBvh()
{
    rtcReleaseScene(Scene);
}

std::optional<int> MeshBvh::FindFirstFace(const FVector& Start, const FVector& End,
                                          const std::function<bool(int)>& Accepts) const
{
    if (!IsTraceable(Start) || !IsTraceable(End - Start))
        return std::nullopt;
    const FVector3f From(Start);
    const FVector3f Way(End - Start);
    RTCRayHit Query{.ray = {From.x, From.y, From.z, 0, Way.x, Way.y, Way.z, 0, 1, ~0U},
                    .hit = {.geomID = RTC_INVALID_GEOMETRY_ID}};
    FilteredRayContext Context;
    rtcInitIntersectContext(&Context);
    Context.Accepts = &Accepts;
    rtcIntersect1(Scene, &Context, &Query);
    if (Query.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return std::nullopt;
    return static_cast<int>(Query.hit.primID);
}

void MeshBvh::ForEachFaceNear(const FBox& Box, const std::function<void(int)>& Visit) const
{
    const FVector3f Center(Box.GetCenter());
    RTCPointQuery Query{Center.x, Center.y, Center.z, 0, static_cast<float>(glm::length(Box.GetExtent()))};
    RTCPointQueryContext Context;
    rtcInitPointQueryContext(&Context);
    rtcPointQuery(Scene, &Query, &Context, VisitFace, const_cast<std::function<void(int)>*>(&Visit));
}
