#include "ModuleBase/Resource/GeometryMesh.h"

#include <span>

namespace {

std::vector<FMeshVertex> MakeVertices(const FResourceGeometry& Geometry)
{
    const std::size_t Count = Geometry.Vertices.size();
    std::vector<FMeshVertex> Vertices(Count);
    for (std::size_t Index = 0; Index < Count; ++Index) {
        FMeshVertex& Vertex = Vertices[Index];
        Vertex.Position = Geometry.Vertices[Index];
        if (Geometry.Normals.size() == Count)
            Vertex.Normal = Geometry.Normals[Index];
        if (Geometry.UV0.size() == Count)
            Vertex.UV = Geometry.UV0[Index];
        if (Geometry.Colors.size() == Count)
            Vertex.Color = {Geometry.Colors[Index].R, Geometry.Colors[Index].G, Geometry.Colors[Index].B, 1};
    }
    return Vertices;
}

// The corners of the sound triangles, by group. There is one group at the least.
std::vector<std::vector<std::uint32_t>> GroupCorners(const FResourceGeometry& Geometry)
{
    const std::size_t Count = Geometry.Triangles.size() / 3;
    const auto IsVertex = [&](int Index) { return Index >= 0 && Index < std::ssize(Geometry.Vertices); };
    std::vector<std::vector<std::uint32_t>> Groups(1);
    for (std::size_t Triangle = 0; Triangle < Count; ++Triangle) {
        const std::span Corners(&Geometry.Triangles[Triangle * 3], 3);
        const int Group = Geometry.TriangleGroups.size() == Count ? Geometry.TriangleGroups[Triangle] : 0;
        if (Group < 0 || Group >= MaxGeometryGroups || !std::ranges::all_of(Corners, IsVertex))
            continue;
        if (Group >= std::ssize(Groups))
            Groups.resize(Group + 1);
        Groups[Group].insert(Groups[Group].end(), Corners.begin(), Corners.end());
    }
    return Groups;
}

} // namespace

FMeshData MakeMeshData(const FResourceGeometry& Geometry)
{
    FMeshData Mesh{.Vertices = MakeVertices(Geometry)};
    Mesh.Indices.reserve(Geometry.Triangles.size());
    for (const std::vector<std::uint32_t>& Corners : GroupCorners(Geometry)) {
        Mesh.Sections.push_back({.FirstTriangle = Mesh.GetNumTriangles(),
                                 .NumTriangles = static_cast<int>(Corners.size() / 3),
                                 .MaterialIndex = static_cast<int>(Mesh.Sections.size())});
        Mesh.Indices.insert(Mesh.Indices.end(), Corners.begin(), Corners.end());
    }
    return Mesh;
}
