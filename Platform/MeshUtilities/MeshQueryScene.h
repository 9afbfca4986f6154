#pragma once

// Inside the generators only: it brings the ray library's header.

#include "Platform/MeshUtilities/MeshBuildInput.h"

#include <embree3/rtcore.h>

// The kept triangles of a mesh, shared with the ray library without a copy: they must outlive the scene.
struct FMeshQueryGeometry {
    std::vector<std::uint32_t> IndexArray;
    // One entry per vertex of the mesh and a spare one, since the library reads 16 bytes at the last vertex.
    std::vector<FVector3f> VertexArray;
    // 1 where the triangle is treated as two-sided.
    std::vector<std::int16_t> TriangleFlags;
    RTCGeometry GeometryHandle = nullptr;
};

// The ray and closest-point scene of one mesh. After its commit it is only read, from any number of threads.
struct FMeshQueryScene {
    bool bMostlyTwoSided = false;
    // Null when no scene could be made; callers test this.
    RTCScene Scene = nullptr;
    FMeshQueryGeometry Geometry;

    FMeshQueryScene() = default;
    FMeshQueryScene(const FMeshQueryScene&) = delete;
    ~FMeshQueryScene();
};

// The library's context comes first, so that the hit filter finds ours behind the pointer it is given.
struct FMeshRayQueryContext {
    RTCIntersectContext Context;
    // A kept triangle whose hits are passed over; -1 for none.
    int SkipTriangleIndex = -1;
    // The flag of the last triangle that the filter saw.
    int HitTriangleFlag = -1;

    FMeshRayQueryContext() { rtcInitIntersectContext(&Context); }
};

struct FMeshPointQueryContext {
    RTCPointQueryContext Context;
    RTCGeometry Geometry = nullptr;
    // The smallest squared distance found so far.
    float ClosestDistanceSquared = 0;

    explicit FMeshPointQueryContext(RTCGeometry InGeometry) : Geometry(InGeometry)
    {
        rtcInitPointQueryContext(&Context);
    }
};

// Keeps the triangles of the sections whose material is solid and takes part in the lighting, and drops the
// degenerate ones. Triangles of two-sided materials, or all of them when bAsIfTwoSided, are flagged two-sided.
void SetupMeshQueryScene(const FMeshBuildGeometry& Mesh, std::span<const FDistanceFieldMaterialData> MaterialData,
                         bool bAsIfTwoSided, FMeshQueryScene& Out);

// The squared distance to the nearest kept triangle within Radius, or StartSquared when none lies that near.
float QueryClosestDistanceSquared(const FMeshQueryScene& Scene, const FVector3f& Position, float Radius,
                                  float StartSquared);

struct FMeshRayHit {
    bool bHit = false;
    // Of the whole ray, in the units of its direction.
    float Distance = 0;
    int TriangleIndex = -1;
    // The negated geometric normal, made unit: the side the triangle faces. Zero for a sliver.
    FVector3f FrontNormal{0};
    int TriangleFlag = -1;
};

// The first kept triangle along Origin + t Direction with Near <= t <= Far, passing over SkipTriangle.
FMeshRayHit IntersectRay(const FMeshQueryScene& Scene, const FVector3f& Origin, const FVector3f& Direction, float Near,
                         float Far, int SkipTriangle = -1);
