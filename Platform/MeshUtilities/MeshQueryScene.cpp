#include "Platform/MeshUtilities/MeshQueryScene.h"

#include "Platform/Rays/EmbreeDevice.h"

namespace {

constexpr float DegenerateAreaSquared = 1e-8f;

bool IsSolid(EBlendMode Mode)
{
    return Mode == EBlendMode::Opaque || Mode == EBlendMode::Masked;
}

// The first section that holds the triangle, or null.
const FMeshSection* FindSection(std::span<const FMeshSection> Sections, int Triangle)
{
    for (const FMeshSection& Section : Sections)
        if (Triangle >= Section.FirstTriangle && Triangle < Section.FirstTriangle + Section.NumTriangles)
            return &Section;
    return nullptr;
}

const FDistanceFieldMaterialData* FindMaterial(std::span<const FDistanceFieldMaterialData> MaterialData,
                                               const FMeshSection* Section)
{
    if (!Section || Section->MaterialIndex < 0 || Section->MaterialIndex >= std::ssize(MaterialData))
        return nullptr;
    return &MaterialData[Section->MaterialIndex];
}

bool IsDegenerate(const FVector3f& V0, const FVector3f& V1, const FVector3f& V2)
{
    return Math::SizeSquared(glm::cross(V0 - V2, V1 - V2)) < DegenerateAreaSquared;
}

// Hits of the triangle to skip are dropped; the flag of every candidate is noted first.
void MeshQueryHitFilter(const RTCFilterFunctionNArguments* Arguments)
{
    if (Arguments->N != 1)
        return;
    auto* Context = reinterpret_cast<FMeshRayQueryContext*>(Arguments->context);
    const auto* Geometry = static_cast<const FMeshQueryGeometry*>(Arguments->geometryUserPtr);
    const int Triangle = static_cast<int>(RTCHitN_primID(Arguments->hit, 1, 0));
    if (Triangle >= 0 && Triangle < std::ssize(Geometry->TriangleFlags))
        Context->HitTriangleFlag = Geometry->TriangleFlags[Triangle];
    if (Context->SkipTriangleIndex != -1 && Context->SkipTriangleIndex == Triangle)
        Arguments->valid[0] = 0;
}

FVector3f ClosestPointOnTriangle(const FVector3f& P, const FVector3f& A, const FVector3f& B, const FVector3f& C)
{
    // Voronoi regions of the corners, edges and face, in double precision.
    const FVector a(A), b(B), c(C), p(P);
    const FVector ab = b - a, ac = c - a, ap = p - a;
    const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return A;
    const FVector bp = p - b;
    const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return B;
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return FVector3f(a + ab * (d1 / (d1 - d3)));
    const FVector cp = p - c;
    const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return C;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return FVector3f(a + ac * (d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return FVector3f(b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const double Denominator = va + vb + vc;
    if (Denominator == 0)
        return A;
    return FVector3f(a + ab * (vb / Denominator) + ac * (vc / Denominator));
}

bool ClosestTriangleQuery(RTCPointQueryFunctionArguments* Arguments)
{
    auto* Context = reinterpret_cast<FMeshPointQueryContext*>(Arguments->context);
    const auto* Vertices =
        static_cast<const FVector3f*>(rtcGetGeometryBufferData(Context->Geometry, RTC_BUFFER_TYPE_VERTEX, 0));
    const auto* Indices =
        static_cast<const std::uint32_t*>(rtcGetGeometryBufferData(Context->Geometry, RTC_BUFFER_TYPE_INDEX, 0));
    const std::uint32_t* Corners = Indices + 3 * Arguments->primID;
    const FVector3f Position(Arguments->query->x, Arguments->query->y, Arguments->query->z);
    const FVector3f Closest =
        ClosestPointOnTriangle(Position, Vertices[Corners[0]], Vertices[Corners[1]], Vertices[Corners[2]]);
    const float DistanceSquared = Math::SizeSquared(Closest - Position);
    if (DistanceSquared >= Context->ClosestDistanceSquared)
        return false;
    Context->ClosestDistanceSquared = DistanceSquared;
    Arguments->query->radius = std::sqrt(DistanceSquared);
    return true;
}

} // namespace

FMeshQueryScene::~FMeshQueryScene()
{
    if (Scene)
        rtcReleaseScene(Scene);
}

void SetupMeshQueryScene(const FMeshBuildGeometry& Mesh, std::span<const FDistanceFieldMaterialData> MaterialData,
                         bool bAsIfTwoSided, FMeshQueryScene& Out)
{
    RTCDevice Device = EmbreeDevice();
    if (!Device)
        return;
    // The device keeps the last error of each thread: what an earlier user on this thread left is not ours.
    rtcGetDeviceError(Device);
    Out.Scene = rtcNewScene(Device);
    if (!Out.Scene || rtcGetDeviceError(Device) != RTC_ERROR_NONE) {
        if (Out.Scene)
            rtcReleaseScene(std::exchange(Out.Scene, nullptr));
        return;
    }
    rtcSetSceneFlags(Out.Scene, RTC_SCENE_FLAG_NONE);

    const std::size_t VertexCount = Mesh.Positions.size();
    const int TriangleCount = Mesh.GetNumTriangles();
    FMeshQueryGeometry& Geometry = Out.Geometry;
    Geometry.VertexArray.assign(VertexCount + 1, FVector3f(0));
    // Never null, also when nothing is kept: the library refuses a buffer without an address.
    Geometry.IndexArray.reserve(3 * std::size_t(TriangleCount) + 3);
    for (int Triangle = 0; Triangle < TriangleCount; ++Triangle) {
        const std::uint32_t* Corners = &Mesh.Indices[3 * Triangle];
        if (Corners[0] >= VertexCount || Corners[1] >= VertexCount || Corners[2] >= VertexCount)
            continue;
        const FVector3f& V0 = Mesh.Positions[Corners[0]];
        const FVector3f& V1 = Mesh.Positions[Corners[1]];
        const FVector3f& V2 = Mesh.Positions[Corners[2]];
        if (!Math::IsFinite(V0) || !Math::IsFinite(V1) || !Math::IsFinite(V2) || IsDegenerate(V0, V1, V2))
            continue;
        const FDistanceFieldMaterialData* Material = FindMaterial(MaterialData, FindSection(Mesh.Sections, Triangle));
        if (!Material || !IsSolid(Material->BlendMode) || !Material->bAffectDistanceFieldLighting)
            continue;
        for (int Corner = 0; Corner < 3; ++Corner) {
            Geometry.IndexArray.push_back(Corners[Corner]);
            Geometry.VertexArray[Corners[Corner]] = Mesh.Positions[Corners[Corner]];
        }
        Geometry.TriangleFlags.push_back(bAsIfTwoSided || Material->bTwoSided ? 1 : 0);
    }

    RTCGeometry Handle = rtcNewGeometry(Device, RTC_GEOMETRY_TYPE_TRIANGLE);
    Geometry.GeometryHandle = Handle;
    rtcSetSharedGeometryBuffer(Handle, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, Geometry.VertexArray.data(), 0,
                               sizeof(FVector3f), VertexCount);
    rtcSetSharedGeometryBuffer(Handle, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3, Geometry.IndexArray.data(), 0,
                               3 * sizeof(std::uint32_t), Geometry.TriangleFlags.size());
    rtcSetGeometryUserData(Handle, &Geometry);
    rtcSetGeometryIntersectFilterFunction(Handle, MeshQueryHitFilter);
    rtcCommitGeometry(Handle);
    rtcAttachGeometry(Out.Scene, Handle);
    rtcReleaseGeometry(Handle);
    rtcCommitScene(Out.Scene);
    if (rtcGetDeviceError(Device) != RTC_ERROR_NONE)
        return;

    // Translucent sections count here although their triangles were left out.
    std::uint32_t Total = 0;
    std::uint32_t TwoSided = 0;
    for (const FMeshSection& Section : Mesh.Sections) {
        if (Section.MaterialIndex < 0 || Section.MaterialIndex >= std::ssize(MaterialData))
            continue;
        Total += Section.NumTriangles;
        if (MaterialData[Section.MaterialIndex].bTwoSided)
            TwoSided += Section.NumTriangles;
    }
    Out.bMostlyTwoSided = 4 * TwoSided >= Total || bAsIfTwoSided;
}

float QueryClosestDistanceSquared(const FMeshQueryScene& Scene, const FVector3f& Position, float Radius,
                                  float StartSquared)
{
    alignas(16) RTCPointQuery Query{};
    Query.x = Position.x;
    Query.y = Position.y;
    Query.z = Position.z;
    Query.time = 0;
    Query.radius = Radius;
    FMeshPointQueryContext Context(Scene.Geometry.GeometryHandle);
    Context.ClosestDistanceSquared = StartSquared;
    if (!Scene.Geometry.TriangleFlags.empty())
        rtcPointQuery(Scene.Scene, &Query, &Context.Context, ClosestTriangleQuery, nullptr);
    return Context.ClosestDistanceSquared;
}

FMeshRayHit IntersectRay(const FMeshQueryScene& Scene, const FVector3f& Origin, const FVector3f& Direction, float Near,
                         float Far, int SkipTriangle)
{
    alignas(16) RTCRayHit RayHit{};
    RayHit.ray.org_x = Origin.x;
    RayHit.ray.org_y = Origin.y;
    RayHit.ray.org_z = Origin.z;
    RayHit.ray.dir_x = Direction.x;
    RayHit.ray.dir_y = Direction.y;
    RayHit.ray.dir_z = Direction.z;
    RayHit.ray.tnear = Near;
    RayHit.ray.tfar = Far;
    RayHit.ray.time = 0;
    RayHit.ray.mask = 0xFFFFFFFF;
    RayHit.hit.geomID = RTC_INVALID_GEOMETRY_ID;
    RayHit.hit.primID = RTC_INVALID_GEOMETRY_ID;
    RayHit.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
    alignas(16) FMeshRayQueryContext Context;
    Context.SkipTriangleIndex = SkipTriangle;
    rtcIntersect1(Scene.Scene, &Context.Context, &RayHit);

    FMeshRayHit Hit;
    Hit.TriangleFlag = Context.HitTriangleFlag;
    if (RayHit.hit.geomID == RTC_INVALID_GEOMETRY_ID || RayHit.hit.primID == RTC_INVALID_GEOMETRY_ID)
        return Hit;
    Hit.bHit = true;
    Hit.Distance = RayHit.ray.tfar;
    Hit.TriangleIndex = static_cast<int>(RayHit.hit.primID);
    const FVector3f Normal = -FVector3f(RayHit.hit.Ng_x, RayHit.hit.Ng_y, RayHit.hit.Ng_z);
    const float LengthSquared = Math::SizeSquared(Normal);
    Hit.FrontNormal = LengthSquared == 1      ? Normal
                      : LengthSquared < 1e-8f ? FVector3f(0)
                                              : Normal / std::sqrt(LengthSquared);
    return Hit;
}
