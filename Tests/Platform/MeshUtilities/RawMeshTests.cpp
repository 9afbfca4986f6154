#include "Platform/MeshUtilities/RawMesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A square of two triangles over four vertices, with UVs that follow the positions.
FRawMesh Square()
{
    FRawMesh Mesh{.FaceMaterialIndices = {0, 0},
                  .FaceSmoothingMasks = {1, 1},
                  .VertexPositions = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                  .WedgeIndices = {0, 2, 1, 0, 3, 2}};
    for (const std::uint32_t Index : Mesh.WedgeIndices)
        Mesh.WedgeTexCoords[0].push_back(FVector2f(Mesh.VertexPositions[Index]) / 10.0f);
    return Mesh;
}

struct FBuilt {
    std::vector<FStaticMeshBuildVertex> Vertices;
    std::vector<std::vector<std::uint32_t>> Sections;
};

FBuilt Build(FRawMesh Mesh, const FMeshBuildSettings& Settings = {})
{
    FBuilt Built;
    BuildMeshBuffersFromRawMesh(Mesh, Settings, Built.Vertices, Built.Sections, 1);
    return Built;
}

TEST(MeshBuffers, EqualCornersShareAVertexAndAUVSeamSplitsOne)
{
    const FBuilt Shared = Build(Square());
    EXPECT_EQ(Shared.Vertices.size(), 4u);
    ASSERT_EQ(Shared.Sections.size(), 2u) << "always two sections at the least";
    EXPECT_EQ(Shared.Sections[0].size(), 6u);
    EXPECT_TRUE(Shared.Sections[1].empty());
    for (const FStaticMeshBuildVertex& Vertex : Shared.Vertices) {
        EXPECT_NEAR(glm::length(Vertex.TangentX), 1, 1e-5);
        EXPECT_NEAR(glm::dot(Vertex.TangentX, Vertex.TangentZ), 0, 1e-5);
        EXPECT_EQ(Vertex.Color, 0xFFFFFFFFu);
    }

    FRawMesh Seam = Square();
    Seam.WedgeTexCoords[0][5].x += 0.002f;
    EXPECT_EQ(Build(Seam).Vertices.size(), 5u);
}

TEST(MeshBuffers, DegenerateTrianglesAreLeftOutAndMaterialsPickTheirSections)
{
    FRawMesh Mesh = Square();
    Mesh.VertexPositions.push_back({0, 0, 0.00001f});
    Mesh.WedgeIndices.insert(Mesh.WedgeIndices.end(), {0, 1, 4});
    Mesh.FaceMaterialIndices = {0, 3, 0};
    Mesh.FaceSmoothingMasks.push_back(1);
    Mesh.WedgeTexCoords[0].resize(9);
    const FBuilt Built = Build(Mesh);
    ASSERT_EQ(Built.Sections.size(), 4u);
    EXPECT_EQ(Built.Sections[0].size(), 3u);
    EXPECT_EQ(Built.Sections[3].size(), 3u);
}

TEST(MeshBuffers, VerticesAreNumberedInTheOrderOfFirstUse)
{
    std::vector<FStaticMeshBuildVertex> Vertices(3);
    for (int Index = 0; Index < 3; ++Index)
        Vertices[Index].Position = FVector3f(float(Index), 0, 0);
    std::vector<std::vector<std::uint32_t>> Sections = {{2, 0, 1}};
    std::vector<int> WedgeMap = {2, 0, 1, -1};
    ReorderVerticesByFirstUse(Vertices, Sections, WedgeMap);
    EXPECT_THAT(Sections[0], testing::ElementsAre(0, 1, 2));
    EXPECT_THAT(WedgeMap, testing::ElementsAre(0, 1, 2, -1));
    EXPECT_EQ(Vertices[0].Position.x, 2);
    EXPECT_EQ(Vertices[1].Position.x, 0);
}

TEST(MeshBuffers, GivenFramesAreKeptAndScaledWithTheMesh)
{
    FRawMesh Mesh = Square();
    Mesh.WedgeTangentX.assign(6, {1, 0, 0});
    Mesh.WedgeTangentY.assign(6, {0, 1, 0});
    Mesh.WedgeTangentZ.assign(6, {0, 0, 1});
    const FBuilt Built =
        Build(Mesh, {.bRecomputeNormals = false, .bRecomputeTangents = false, .BuildScale3D = FVector(2, 2, 2)});
    ASSERT_EQ(Built.Vertices.size(), 4u);
    for (const FStaticMeshBuildVertex& Vertex : Built.Vertices) {
        EXPECT_EQ(Vertex.TangentZ, FVector3f(0, 0, 1));
        EXPECT_TRUE(Vertex.Position.x == 0 || Vertex.Position.x == 20);
    }
}

} // namespace
