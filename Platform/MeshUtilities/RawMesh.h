#pragma once

#include "Platform/MeshUtilities/TangentFrames.h"

#include <array>
#include <unordered_map>

inline constexpr int MaxMeshTexCoords = 8;

// A mesh as it is imported: positions, and per corner of each triangle (a wedge) its vertex, frame, UVs and colour.
struct FRawMesh {
    std::vector<std::int32_t> FaceMaterialIndices;
    std::vector<std::uint32_t> FaceSmoothingMasks;
    std::vector<FVector3f> VertexPositions;
    std::vector<std::uint32_t> WedgeIndices;
    std::vector<FVector3f> WedgeTangentX;
    std::vector<FVector3f> WedgeTangentY;
    std::vector<FVector3f> WedgeTangentZ;
    std::array<std::vector<FVector2f>, MaxMeshTexCoords> WedgeTexCoords;
    // 8 bits each of blue, green, red and alpha, from the low byte up.
    std::vector<std::uint32_t> WedgeColors;

    // Whole triangles, indices inside the positions, and each per-wedge array empty or one per wedge.
    bool IsValid() const;
};

struct FMeshBuildSettings {
    bool bUseMikkTSpace = true;
    bool bRecomputeNormals = true;
    bool bRecomputeTangents = true;
    bool bRemoveDegenerates = true;
    FVector BuildScale3D{1};
};

// One vertex of a static mesh's buffers.
struct FStaticMeshBuildVertex {
    FVector3f Position{0};
    FVector3f TangentX{0};
    FVector3f TangentY{0};
    FVector3f TangentZ{0};
    std::array<FVector2f, MaxMeshTexCoords> UVs{};
    std::uint32_t Color = 0xFFFFFFFF;
};

// Turns wedges into shared vertices: a corner reuses an earlier vertex at its place whose frame, colour and UVs are
// equal. A triangle with two corners within Threshold of each other, or on one vertex, is left out, and its three
// wedges map to -1.
void BuildMeshBuffers(std::vector<FStaticMeshBuildVertex>& OutVertices,
                      std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices, std::vector<int>& OutWedgeMap,
                      const FRawMesh& RawMesh, const FOverlappingCorners& Corners,
                      const std::unordered_map<std::uint32_t, std::uint32_t>& MaterialToSection, float Threshold,
                      const FVector3f& BuildScale, int ImportVersion);

// Numbers the vertices in the order the sections first use them. Vertices that no section uses stay at the end.
void ReorderVerticesByFirstUse(std::vector<FStaticMeshBuildVertex>& Vertices,
                               std::vector<std::vector<std::uint32_t>>& PerSectionIndices, std::vector<int>& WedgeMap);

// Fills in missing normals and tangents as the settings ask, then builds one section per material index.
void BuildMeshBuffersFromRawMesh(FRawMesh& RawMesh, const FMeshBuildSettings& Settings,
                                 std::vector<FStaticMeshBuildVertex>& OutVertices,
                                 std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices, int ImportVersion);

// Resets and works out the asked parts of the raw mesh's frames, by the settings' method.
void RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals, const FMeshBuildSettings& Settings,
                                   const FOverlappingCorners& Corners, FRawMesh& RawMesh);

// Normals by smoothing groups where they are missing, then tangents by the tangent-space standard.
void ComputeRawMeshMikkTangents(FRawMesh& RawMesh, const FOverlappingCorners& Corners, ETangentBuildFlags Options);
