#include "Module/Home/WallMeshGenerator.h"

TEST(WallMeshGenerator, AppendsEachTriangleReversed)
{
    std::vector<int> Indices;
    for (const bool bHole : {false, true})
        UWallMeshGenerator::GenerateWallPolygonMesh({{0, 0}, {1, 0}, {0, 1}}, Indices, bHole);
    EXPECT_THAT(Indices, testing::ElementsAre(1, 0, 2, 0, 1, 2));
}
