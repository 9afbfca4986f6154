#include "Platform/Core/Box.h"
#include "Platform/MeshUtilities/MeshUtilities.h"
#include "Platform/MeshUtilities/UniqueUVLayout.h"

#include <gtest/gtest.h>

namespace {

// Separate squares side by side along X, each with the whole of UV space, as tiled faces have.
FRawMesh Squares(int Count, std::vector<int> Materials = {})
{
    FRawMesh Mesh;
    for (int Square = 0; Square < Count; ++Square) {
        const float X = float(Square) * 20;
        const auto Base = static_cast<std::uint32_t>(Mesh.VertexPositions.size());
        Mesh.VertexPositions.insert(Mesh.VertexPositions.end(),
                                    {{X, 0, 0}, {X + 10, 0, 0}, {X + 10, 10, 0}, {X, 10, 0}});
        for (const std::array<std::uint32_t, 3> Face : {std::array<std::uint32_t, 3>{0, 2, 1}, {0, 3, 2}})
            for (const std::uint32_t Corner : Face) {
                Mesh.WedgeIndices.push_back(Base + Corner);
                Mesh.WedgeTexCoords[0].push_back({Corner == 1 || Corner == 2, Corner >= 2});
            }
        const int Material = Square < std::ssize(Materials) ? Materials[Square] : 0;
        Mesh.FaceMaterialIndices.insert(Mesh.FaceMaterialIndices.end(), 2, Material);
        Mesh.FaceSmoothingMasks.insert(Mesh.FaceSmoothingMasks.end(), 2, 1);
    }
    return Mesh;
}

FBox2D SquareBounds(const std::vector<FVector2f>& UVs, int Square)
{
    FBox2D Box;
    for (int Wedge = Square * 6; Wedge < Square * 6 + 6; ++Wedge)
        Box += FVector2D(UVs[Wedge]);
    return Box;
}

TEST(UniqueUVLayout, ChartsLieApartInsideTheSquare)
{
    std::vector<FVector2f> UVs;
    ASSERT_TRUE(GenerateUniqueUVLayout(Squares(3), 512, false, UVs));
    ASSERT_EQ(UVs.size(), 18u);
    for (int Square = 0; Square < 3; ++Square) {
        const FBox2D Box = SquareBounds(UVs, Square);
        EXPECT_TRUE(FBox2D({0, 0}, {1, 1}).Intersects(Box));
        EXPECT_GE(Box.Min.x, 0);
        EXPECT_LE(Box.Max.y, 1);
        EXPECT_GT(Box.GetSize().x, 0.1) << "the charts fill the square";
        for (int Other = 0; Other < Square; ++Other)
            EXPECT_FALSE(SquareBounds(UVs, Other).Intersects(Box)) << Square << " overlaps " << Other;
    }
}

TEST(UniqueUVLayout, IdenticalFacesOfOneMaterialShareTheirPlace)
{
    std::vector<FVector2f> UVs;
    ASSERT_TRUE(GenerateUniqueUVLayout(Squares(3, {0, 0, 1}), 512, true, UVs));
    EXPECT_EQ(SquareBounds(UVs, 0), SquareBounds(UVs, 1));
    EXPECT_FALSE(SquareBounds(UVs, 0).Intersects(SquareBounds(UVs, 2)));
}

// The layout is made for a texture of a quarter of the resolution, at least 32 and at most 512 texels wide: the first
// chart starts two and a half texels in.
TEST(UniqueUVLayout, TheLayoutSizeIsAQuarterOfTheResolutionWithinItsLimits)
{
    for (const auto& [Resolution, Size] : {std::pair{100, 32}, {1000, 250}, {4000, 512}, {-64, 32}}) {
        std::vector<FVector2f> UVs;
        ASSERT_TRUE(GenerateUniqueUVLayout(Squares(1), Resolution, false, UVs));
        EXPECT_NEAR(SquareBounds(UVs, 0).Min.x, 2.5 / Size, 1e-6) << Resolution;
        std::vector<FVector2f> Unmerged;
        ASSERT_TRUE(IMeshUtilities_H::Get().GenerateUniqueUVLayout(Squares(1), Resolution, Unmerged));
        EXPECT_EQ(Unmerged, UVs) << "the form without merging merges nothing";
    }
}

TEST(UniqueUVLayout, ChartsThatCannotFitLeaveTheOutputAlone)
{
    std::vector<FVector2f> UVs = {{7, 7}};
    EXPECT_FALSE(GenerateUniqueUVLayout(Squares(400), 0, false, UVs));
    EXPECT_EQ(UVs.size(), 1u);
}

} // namespace
