#include "Platform/MeshUtilities/MeshBuildInput.h"

FMeshBuildGeometry FMeshBuildGeometry::From(const UStaticMesh& Mesh)
{
    FMeshBuildGeometry Geometry{
        .Indices = Mesh.GetIndices(), .Sections = Mesh.GetSections(), .Bounds = Mesh.GetBounds()};
    Geometry.Positions.reserve(Mesh.GetVertices().size());
    for (const FMeshVertex& Vertex : Mesh.GetVertices())
        Geometry.Positions.push_back(Vertex.Position);
    return Geometry;
}

std::vector<FDistanceFieldMaterialData> MakeDistanceFieldMaterialData(const UStaticMesh& Mesh)
{
    std::vector<FDistanceFieldMaterialData> Data;
    Data.reserve(Mesh.GetMaterials().size());
    for (const std::shared_ptr<UMaterialInterface>& Material : Mesh.GetMaterials()) {
        FDistanceFieldMaterialData& Entry = Data.emplace_back();
        if (Material) {
            Entry.BlendMode = Material->GetModel().Blend;
            Entry.bTwoSided = Material->GetModel().bTwoSided;
        }
    }
    return Data;
}
