#pragma once

#include "Platform/Core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

// Options of the tangent and normal builders.
enum class ETangentBuildFlags : std::uint32_t {
    None = 0,
    // Corners at one position share their normal even when they are different vertices.
    BlendCoincidentNormals = 1,
    // Positions within 0.00002 count as one, and slivers below an area of 1e-8 have no frame.
    SkipDegenerateTriangles = 2,
    // Tangents by the tangent-space standard, normals by smoothing groups.
    UseMikkTSpace = 4,
};

constexpr ETangentBuildFlags operator|(ETangentBuildFlags A, ETangentBuildFlags B)
{
    return ETangentBuildFlags(std::uint32_t(A) | std::uint32_t(B));
}

constexpr bool HasFlag(ETangentBuildFlags Flags, ETangentBuildFlags Flag)
{
    return (std::uint32_t(Flags) & std::uint32_t(Flag)) != 0;
}

// How far apart two positions may lie and still count as one: 0.00002 when degenerate triangles are skipped.
constexpr float CoincidentThresholdOf(ETangentBuildFlags Options)
{
    return HasFlag(Options, ETangentBuildFlags::SkipDegenerateTriangles) ? 0.00002f : 0.0f;
}

// For each wedge (corner of a triangle), the wedges whose positions lie within the threshold on every axis, in
// ascending order and the wedge itself among them; empty for a wedge that is alone.
class FOverlappingCorners {
public:
    FOverlappingCorners() = default;
    FOverlappingCorners(std::span<const FVector3f> Positions, std::span<const std::uint32_t> WedgeIndices,
                        float Threshold);

    std::span<const int> FindIfOverlapping(int Wedge) const;

private:
    std::vector<int> Starts;
    std::vector<int> Lists;
};

// One triangle: positions indexed by three wedge indices each, a UV and a tangent frame per wedge.
struct FTangentInput {
    std::span<const FVector3f> Positions;
    std::span<const std::uint32_t> WedgeIndices;
    std::span<const FVector2f> UVs;
    std::span<const std::uint32_t> SmoothingMasks;
};

// The frame of one triangle: X along +U, Y along +V, Z its front, (B - C) x (A - C).
void ComputeTriangleFrame(const FVector3f& A, const FVector3f& B, const FVector3f& C, const FVector2f& UVA,
                          const FVector2f& UVB, const FVector2f& UVC, FVector3f Out[3], float Tolerance);

// Normals blended over the triangles that share a corner and a smoothing group. A wedge that has a normal keeps it,
// made unit; a triangle all of whose corners have one is left alone.
void ComputeSmoothNormals(const FTangentInput& Mesh, const FOverlappingCorners& Corners,
                          std::vector<FVector3f>& Normals, ETangentBuildFlags Options);

// Tangent frames blended like the normals, except across a UV seam or a mirrored layout.
void ComputeSmoothTangentFrames(const FTangentInput& Mesh, const FOverlappingCorners& Corners,
                                std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY,
                                std::vector<FVector3f>& Normals, ETangentBuildFlags Options);

// Tangents by the tangent-space standard over the given normals: each corner's tangent is the angle-weighted sum of
// its faces' UV directions projected onto its normal, shared only by corners of equal position, normal, UV and
// handedness. Runs when a tangent is missing or nearly zero.
void ComputeMikkTSpaceTangents(const FTangentInput& Mesh, std::span<const FVector3f> Normals, bool bIgnoreDegenerates,
                               std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY);
