#pragma once

#include "Platform/Core/Box.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/MeshData.h"
#include "Platform/Scene/MeshFieldData.h"

#include <atomic>

using FMaterialList = std::vector<std::shared_ptr<UMaterialInterface>>;

// Triangles that never change, so any thread may read them, and the materials that they come with.
class UStaticMesh {
public:
    // Makes any data safe to draw and trace. A triangle with a missing or non-finite corner shrinks to a point, so
    // face indices stay as they were; sections are made to cover the triangles; missing normals are worked out.
    explicit UStaticMesh(FMeshData InData = {}, FMaterialList InMaterials = {});
    UStaticMesh(const UStaticMesh&) = default;
    UStaticMesh(UStaticMesh&&) = default;
    UStaticMesh& operator=(const UStaticMesh&) = default;
    UStaticMesh& operator=(UStaticMesh&&) = default;
    ~UStaticMesh();

    const FMeshData& GetData() const { return Data; }
    const std::vector<FMeshVertex>& GetVertices() const { return Data.Vertices; }
    const std::vector<std::uint32_t>& GetIndices() const { return Data.Indices; }
    const std::vector<FMeshSection>& GetSections() const { return Data.Sections; }
    int GetNumTriangles() const { return Data.GetNumTriangles(); }
    // -1 for a face that the mesh does not have.
    int GetSectionOfFace(int FaceIndex) const;

    // One for each slot that a section names, at the least. An entry may be null.
    const FMaterialList& GetMaterials() const { return Materials; }

    // Empty for a mesh without triangles.
    const FBox& GetBounds() const { return Bounds; }

    // Given to a mesh that is saved as an asset of its own; the meshes of scene elements have none.
    const QString& GetName() const { return Name; }
    void SetName(QString NewName) { Name = std::move(NewName); }
    // The UV channel that a light map of the mesh would use.
    int GetLightMapCoordinateIndex() const { return LightMapCoordinateIndex; }
    void SetLightMapCoordinateIndex(int Index) { LightMapCoordinateIndex = Index; }
    // Of the sphere around the centre of the bounds.
    double GetSphereRadius() const { return SphereRadius; }

    // What the lighting knows of level of detail 0, built some frames after the mesh was made. Null until then.
    // Read and set on the game thread only.
    const std::shared_ptr<const FDistanceFieldVolumeData>& GetDistanceFieldData() const { return DistanceFieldData; }
    const std::shared_ptr<const FCardRepresentationData>& GetCardRepresentationData() const { return CardData; }
    void SetDistanceFieldData(std::shared_ptr<const FDistanceFieldVolumeData> Data);
    void SetCardRepresentationData(std::shared_ptr<const FCardRepresentationData> Data);
    // Rises whenever the data of any mesh change, so that a renderer sees it in one comparison.
    static std::uint64_t GetLatestFieldRevision() { return LatestFieldRevision; }
    // Rises whenever a mesh goes away, on any thread, after its weak pointers have expired: whoever keeps work for
    // meshes by weak pointer need look for work whose mesh is gone only once it has risen.
    static std::uint64_t GetReleasedCount() { return ReleasedCount.load(std::memory_order_acquire); }

private:
    FMeshData Data;
    FMaterialList Materials;
    FBox Bounds;
    double SphereRadius = 0;
    QString Name;
    int LightMapCoordinateIndex = 0;
    std::shared_ptr<const FDistanceFieldVolumeData> DistanceFieldData;
    std::shared_ptr<const FCardRepresentationData> CardData;
    static inline std::uint64_t LatestFieldRevision = 0;
    static inline std::atomic<std::uint64_t> ReleasedCount = 0;
};
