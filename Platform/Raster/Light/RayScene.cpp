#include "Platform/Raster/Light/RayScene.h"

#include "Platform/Rays/EmbreeDevice.h"

#include <embree3/rtcore.h>

namespace {

std::shared_ptr<RTCSceneTy> NewTree()
{
    return {rtcNewScene(EmbreeDevice()), rtcReleaseScene};
}

void Attach(RTCScene Tree, RTCGeometry Geometry)
{
    rtcCommitGeometry(Geometry);
    rtcAttachGeometry(Tree, Geometry);
    rtcReleaseGeometry(Geometry);
}

RTCRay RayOf(const FVector3f& Origin, const FVector3f& Direction, float Length)
{
    return {Origin.x, Origin.y, Origin.z, 0, Direction.x, Direction.y, Direction.z, 0, Length, ~0U};
}

FVector3f AlbedoOf(const FMaterialModel& Material)
{
    // Nothing real gives back all the light; without a limit a white room would grow ever brighter.
    constexpr float Whitest = 0.85f;
    const FLinearColor Texture =
        Material.BaseColorTexture ? Material.BaseColorTexture->GetAverageColor() : Colors::White;
    return glm::min(ToRgb(Material.BaseColor) * ToRgb(Texture), Whitest);
}

} // namespace

RayScene::RayScene(const std::vector<FSurface>& Blockers, const RayScene* Previous) : Top(NewTree())
{
    for (auto First = Blockers.begin(); First != Blockers.end();) {
        const auto End =
            std::find_if(First, Blockers.end(), [&](const FSurface& Each) { return Each.Id != First->Id; });
        AddInstance({First, End}, Previous);
        First = End;
    }
    rtcCommitScene(Top.get());
}

std::optional<RayScene::FHit> RayScene::Trace(const FVector3f& Origin, const FVector3f& Direction, float Length) const
{
    RTCRayHit Query{.ray = RayOf(Origin, Direction, Length), .hit = {.geomID = RTC_INVALID_GEOMETRY_ID}};
    RTCIntersectContext Context;
    rtcInitIntersectContext(&Context);
    rtcIntersect1(Top.get(), &Context, &Query);
    if (Query.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return std::nullopt;

    const FInstance& Instance = Instances[Query.hit.instID[0]];
    const FLook& Look = Instance.Looks[Query.hit.geomID];
    // Embree's normal is that of the other winding.
    const FVector3f Front =
        -Math::SafeNormal(Instance.NormalToWorld * FVector3f(Query.hit.Ng_x, Query.hit.Ng_y, Query.hit.Ng_z), 0);
    const bool bBehind = glm::dot(Front, Direction) > 0;
    return FHit{Query.ray.tfar, bBehind ? -Front : Front, bBehind && !Look.bTwoSided, Look.Albedo, Look.Glow};
}

bool RayScene::IsBlocked(const FVector3f& Origin, const FVector3f& Direction, float Length) const
{
    RTCRay Ray = RayOf(Origin, Direction, Length);
    RTCIntersectContext Context;
    rtcInitIntersectContext(&Context);
    rtcOccluded1(Top.get(), &Context, &Ray);
    return Ray.tfar < 0;
}

RayScene::TreePointer RayScene::BuildTree(const TreeKey& Key)
{
    const UStaticMesh& Mesh = *Key.first;
    constexpr std::size_t TriangleBytes = 3 * sizeof(std::uint32_t);
    TreePointer Tree = NewTree();
    for (const int Index : Key.second) {
        const FMeshSection& Section = Mesh.GetSections()[Index];
        RTCGeometry Geometry = rtcNewGeometry(EmbreeDevice(), RTC_GEOMETRY_TYPE_TRIANGLE);
        rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, Mesh.GetVertices().data(),
                                   offsetof(FMeshVertex, Position), sizeof(FMeshVertex), Mesh.GetVertices().size());
        rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, Mesh.GetIndices().data(),
                                   Section.FirstTriangle * TriangleBytes, TriangleBytes, Section.NumTriangles);
        Attach(Tree.get(), Geometry);
    }
    rtcCommitScene(Tree.get());
    return Tree;
}

void RayScene::AddInstance(std::span<const FSurface> Surfaces, const RayScene* Previous)
{
    const FSurface& First = Surfaces.front();
    // A mesh that is scaled flat has no inverse for the rays.
    if (!std::isnormal(glm::determinant(glm::mat3(First.ToWorld))))
        return;
    FInstance& Instance = Instances.emplace_back();
    Instance.NormalToWorld = glm::transpose(glm::inverse(glm::mat3(First.ToWorld)));
    TreeKey Key{First.Mesh, {}};
    for (const FSurface& Surface : Surfaces) {
        Key.second.push_back(Surface.Section);
        Instance.Looks.push_back(
            {AlbedoOf(*Surface.Material), ToRgb(Surface.Material->Emissive), Surface.Material->bTwoSided});
    }

    TreePointer& Tree = Trees[Key];
    if (!Tree)
        Tree = Previous && Previous->Trees.contains(Key) ? Previous->Trees.at(Key) : BuildTree(Key);
    RTCGeometry Geometry = rtcNewGeometry(EmbreeDevice(), RTC_GEOMETRY_TYPE_INSTANCE);
    rtcSetGeometryInstancedScene(Geometry, Tree.get());
    rtcSetGeometryTransform(Geometry, 0, RTC_FORMAT_FLOAT3X4_COLUMN_MAJOR, &First.ToWorld[0].x);
    Attach(Top.get(), Geometry);
}
