#pragma once

#include "Platform/Core/Modules.h"
#include "Platform/MeshUtilities/MeshBuildInput.h"
#include "Platform/MeshUtilities/RawMesh.h"

// The mesh operations that the builds of lighting data and the model tools use. It keeps no state: any number of
// threads may call it at once.
class IMeshUtilities_H : public Modules::IModule {
public:
    // The module "MeshUtilities_H", made when it is first asked for.
    static IMeshUtilities_H& Get();

    // Always empty.
    virtual const QString& GetVersionText() const;

    virtual void GenerateSignedDistanceFieldVolumeData(const FMeshBuildGeometry& Mesh,
                                                       std::span<const FDistanceFieldMaterialData> MaterialData,
                                                       float DistanceFieldResolutionScale, bool bGenerateAsIfTwoSided,
                                                       FDistanceFieldVolumeData& Out,
                                                       const FBuildCancel* Cancel = nullptr) const;
    virtual bool GenerateMeshCards(const FMeshBuildGeometry& Mesh,
                                   std::span<const FDistanceFieldMaterialData> MaterialData,
                                   const FBox& DistanceFieldBounds, int MaxCards, bool bGenerateAsIfTwoSided,
                                   FCardRepresentationData& Out, const FBuildCancel* Cancel = nullptr) const;

    virtual bool GenerateUniqueUVLayout(const FRawMesh& RawMesh, int TextureResolution, bool bMergeIdenticalFaces,
                                        std::vector<FVector2f>& OutTexCoords) const;
    bool GenerateUniqueUVLayout(const FRawMesh& RawMesh, int TextureResolution,
                                std::vector<FVector2f>& OutTexCoords) const
    {
        return GenerateUniqueUVLayout(RawMesh, TextureResolution, false, OutTexCoords);
    }
    virtual void BuildMeshBuffers(std::vector<FStaticMeshBuildVertex>& OutVertices,
                                  std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices,
                                  std::vector<int>& OutWedgeMap, const FRawMesh& RawMesh,
                                  const FOverlappingCorners& Corners,
                                  const std::unordered_map<std::uint32_t, std::uint32_t>& MaterialToSection,
                                  float Threshold, const FVector3f& BuildScale, int ImportVersion) const;
    virtual void BuildMeshBuffersFromRawMesh(FRawMesh& RawMesh, const FMeshBuildSettings& Settings,
                                             std::vector<FStaticMeshBuildVertex>& OutVertices,
                                             std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices,
                                             int ImportVersion) const;
    // Leaves the order as it is.
    virtual void OptimizeIndexOrder(std::vector<std::uint32_t>& Indices) const;

    virtual void CalculateTangentFrames(const FTangentInput& Mesh, ETangentBuildFlags Options,
                                        std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY,
                                        std::vector<FVector3f>& Normals) const;
    virtual void CalculateMikkTangents(const FTangentInput& Mesh, std::span<const FVector3f> Normals,
                                       bool bIgnoreDegenerates, std::vector<FVector3f>& TangentX,
                                       std::vector<FVector3f>& TangentY) const;
    virtual void CalculateSmoothNormals(const FTangentInput& Mesh, ETangentBuildFlags Options,
                                        std::vector<FVector3f>& Normals) const;
    // Within 0.00002 when degenerates are ignored, else exactly.
    virtual void FindCoincidentCorners(std::span<const FVector3f> Positions,
                                       std::span<const std::uint32_t> WedgeIndices, bool bIgnoreDegenerates,
                                       FOverlappingCorners& OutCorners) const;
    virtual void FindCoincidentCorners(FOverlappingCorners& OutCorners, std::span<const FVector3f> Positions,
                                       std::span<const std::uint32_t> WedgeIndices, float Threshold) const;
    virtual void RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals,
                                               const FMeshBuildSettings& Settings, const FOverlappingCorners& Corners,
                                               FRawMesh& RawMesh) const;
    // With a corner index of its own, exact or within 0.00002 as the settings remove degenerates.
    virtual void RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals,
                                               const FMeshBuildSettings& Settings, FRawMesh& RawMesh) const;
};
