#pragma once

#include "Platform/Scene/StaticMesh.h"

#include <atomic>

// How one material slot takes part in the mesh's lighting data.
struct FDistanceFieldMaterialData {
    EBlendMode BlendMode = EBlendMode::Opaque;
    bool bTwoSided = false;
    bool bAffectDistanceFieldLighting = true;

    bool operator==(const FDistanceFieldMaterialData&) const = default;
};

// Level of detail 0 of a mesh as a build reads it. It is a copy, so that the mesh may go away while the build runs.
struct FMeshBuildGeometry {
    std::vector<FVector3f> Positions;
    // Three for each triangle, as the mesh stores them: the front of (a, b, c) faces (c - a) x (b - a).
    std::vector<std::uint32_t> Indices;
    std::vector<FMeshSection> Sections;
    FBox Bounds;

    static FMeshBuildGeometry From(const UStaticMesh& Mesh);

    int GetNumTriangles() const { return static_cast<int>(Indices.size() / 3); }
};

// One entry per material slot of the mesh: each material's blend mode and sides, and sections that name a slot are
// left affecting the lighting.
std::vector<FDistanceFieldMaterialData> MakeDistanceFieldMaterialData(const UStaticMesh& Mesh);

// Tested by the generators as they go, so that a build whose mesh went away ends within a few milliseconds.
using FBuildCancel = std::atomic<bool>;

inline bool IsCancelled(const FBuildCancel* Cancel)
{
    return Cancel && Cancel->load(std::memory_order_relaxed);
}
