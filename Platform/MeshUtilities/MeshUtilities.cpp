#include "Platform/MeshUtilities/MeshUtilities.h"

#include "Platform/MeshUtilities/DistanceFieldGeneration.h"
#include "Platform/MeshUtilities/MeshCards.h"
#include "Platform/MeshUtilities/UniqueUVLayout.h"

#include <QString>

namespace {

const Modules::FRegistrant Registrant("MeshUtilities_H", [] { return std::make_unique<IMeshUtilities_H>(); });

} // namespace

IMeshUtilities_H& IMeshUtilities_H::Get()
{
    static IMeshUtilities_H& Utilities = Modules::LoadChecked<IMeshUtilities_H>("MeshUtilities_H");
    return Utilities;
}

const QString& IMeshUtilities_H::GetVersionText() const
{
    static const QString Empty;
    return Empty;
}

void IMeshUtilities_H::GenerateSignedDistanceFieldVolumeData(const FMeshBuildGeometry& Mesh,
                                                             std::span<const FDistanceFieldMaterialData> MaterialData,
                                                             float DistanceFieldResolutionScale,
                                                             bool bGenerateAsIfTwoSided, FDistanceFieldVolumeData& Out,
                                                             const FBuildCancel* Cancel) const
{
    ::GenerateSignedDistanceFieldVolumeData(Mesh, MaterialData, DistanceFieldResolutionScale, bGenerateAsIfTwoSided,
                                            Out, Cancel);
}

bool IMeshUtilities_H::GenerateMeshCards(const FMeshBuildGeometry& Mesh,
                                         std::span<const FDistanceFieldMaterialData> MaterialData,
                                         const FBox& DistanceFieldBounds, int MaxCards, bool bGenerateAsIfTwoSided,
                                         FCardRepresentationData& Out, const FBuildCancel* Cancel) const
{
    return ::GenerateMeshCards(Mesh, MaterialData, DistanceFieldBounds, MaxCards, bGenerateAsIfTwoSided, Out, Cancel);
}

bool IMeshUtilities_H::GenerateUniqueUVLayout(const FRawMesh& RawMesh, int TextureResolution, bool bMergeIdenticalFaces,
                                              std::vector<FVector2f>& OutTexCoords) const
{
    return ::GenerateUniqueUVLayout(RawMesh, TextureResolution, bMergeIdenticalFaces, OutTexCoords);
}

void IMeshUtilities_H::BuildMeshBuffersFromRawMesh(FRawMesh& RawMesh, const FMeshBuildSettings& Settings,
                                                   std::vector<FStaticMeshBuildVertex>& OutVertices,
                                                   std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices,
                                                   int ImportVersion) const
{
    ::BuildMeshBuffersFromRawMesh(RawMesh, Settings, OutVertices, OutPerSectionIndices, ImportVersion);
}

void IMeshUtilities_H::OptimizeIndexOrder(std::vector<std::uint32_t>&) const {}

void IMeshUtilities_H::BuildMeshBuffers(std::vector<FStaticMeshBuildVertex>& OutVertices,
                                        std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices,
                                        std::vector<int>& OutWedgeMap, const FRawMesh& RawMesh,
                                        const FOverlappingCorners& Corners,
                                        const std::unordered_map<std::uint32_t, std::uint32_t>& MaterialToSection,
                                        float Threshold, const FVector3f& BuildScale, int ImportVersion) const
{
    ::BuildMeshBuffers(OutVertices, OutPerSectionIndices, OutWedgeMap, RawMesh, Corners, MaterialToSection, Threshold,
                       BuildScale, ImportVersion);
}

void IMeshUtilities_H::CalculateTangentFrames(const FTangentInput& Mesh, ETangentBuildFlags Options,
                                              std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY,
                                              std::vector<FVector3f>& Normals) const
{
    FOverlappingCorners Corners;
    FindCoincidentCorners(Corners, Mesh.Positions, Mesh.WedgeIndices, CoincidentThresholdOf(Options));
    if (HasFlag(Options, ETangentBuildFlags::UseMikkTSpace)) {
        ComputeSmoothNormals(Mesh, Corners, Normals, Options);
        ComputeMikkTSpaceTangents(Mesh, Normals, HasFlag(Options, ETangentBuildFlags::SkipDegenerateTriangles),
                                  TangentX, TangentY);
        return;
    }
    ComputeSmoothTangentFrames(Mesh, Corners, TangentX, TangentY, Normals, Options);
}

void IMeshUtilities_H::CalculateMikkTangents(const FTangentInput& Mesh, std::span<const FVector3f> Normals,
                                             bool bIgnoreDegenerates, std::vector<FVector3f>& TangentX,
                                             std::vector<FVector3f>& TangentY) const
{
    ComputeMikkTSpaceTangents(Mesh, Normals, bIgnoreDegenerates, TangentX, TangentY);
}

void IMeshUtilities_H::CalculateSmoothNormals(const FTangentInput& Mesh, ETangentBuildFlags Options,
                                              std::vector<FVector3f>& Normals) const
{
    FOverlappingCorners Corners;
    FindCoincidentCorners(Corners, Mesh.Positions, Mesh.WedgeIndices, CoincidentThresholdOf(Options));
    ComputeSmoothNormals(Mesh, Corners, Normals, Options);
}

void IMeshUtilities_H::FindCoincidentCorners(std::span<const FVector3f> Positions,
                                             std::span<const std::uint32_t> WedgeIndices, bool bIgnoreDegenerates,
                                             FOverlappingCorners& OutCorners) const
{
    FindCoincidentCorners(OutCorners, Positions, WedgeIndices,
                          CoincidentThresholdOf(bIgnoreDegenerates ? ETangentBuildFlags::SkipDegenerateTriangles
                                                                   : ETangentBuildFlags::None));
}

void IMeshUtilities_H::FindCoincidentCorners(FOverlappingCorners& OutCorners, std::span<const FVector3f> Positions,
                                             std::span<const std::uint32_t> WedgeIndices, float Threshold) const
{
    OutCorners = FOverlappingCorners(Positions, WedgeIndices, Threshold);
}

void IMeshUtilities_H::RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals,
                                                     const FMeshBuildSettings& Settings,
                                                     const FOverlappingCorners& Corners, FRawMesh& RawMesh) const
{
    ::RecomputeRawMeshTangentFrames(bRecomputeTangents, bRecomputeNormals, Settings, Corners, RawMesh);
}

void IMeshUtilities_H::RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals,
                                                     const FMeshBuildSettings& Settings, FRawMesh& RawMesh) const
{
    if (!bRecomputeTangents && !bRecomputeNormals)
        return;
    FOverlappingCorners Corners;
    FindCoincidentCorners(RawMesh.VertexPositions, RawMesh.WedgeIndices, Settings.bRemoveDegenerates, Corners);
    RecomputeRawMeshTangentFrames(bRecomputeTangents, bRecomputeNormals, Settings, Corners, RawMesh);
}
