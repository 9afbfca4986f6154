#include "FieldTestMeshes.h"
#include "Platform/MeshUtilities/MeshCards.h"

#include <gtest/gtest.h>

namespace {

FCardRepresentationData BuildCards(const FMeshData& Data, int MaxCards = 12)
{
    FCardRepresentationData Cards;
    EXPECT_TRUE(GenerateMeshCards(MakeBuildGeometry(Data), OneOpaqueMaterial, {}, MaxCards, false, Cards));
    return Cards;
}

TEST(MeshCards, ABoxGetsOneCardOnEachFaceLookingAtIt)
{
    const FVector3f Half(120, 60, 40);
    const FCardRepresentationData Cards = BuildCards(BasicShapes::Box(Half));

    ASSERT_EQ(Cards.CardBuildData.size(), 6u);
    for (int Direction = 0; Direction < 6; ++Direction) {
        const FLumenCardBuildData& Card = Cards.CardBuildData[Direction];
        EXPECT_EQ(Card.AxisAlignedDirectionIndex, Direction);
        const int Axis = Direction / 2;
        const float Sign = Direction % 2 ? 1.0f : -1.0f;
        EXPECT_EQ(Card.AxisZ[Axis], Sign) << Direction;
        // The card's depth range holds the face it sees.
        const float Face = Sign * Half[Axis];
        EXPECT_LE(std::abs(Card.Center[Axis] - Face), Card.Extent.z + 0.01f) << Direction;
        EXPECT_NEAR(glm::dot(Card.AxisX, Card.AxisY), 0, 1e-6);
    }
    EXPECT_GT(Cards.NumSurfels, 0);
    EXPECT_FALSE(Cards.bMostlyTwoSided);
    // One unit of margin around the mesh.
    EXPECT_NEAR(Cards.Bounds.Max.x, Half.x + 1, 1e-4);
}

TEST(MeshCards, TheLimitKeepsTheStrongestCards)
{
    const FCardRepresentationData Cards = BuildCards(BasicShapes::Box(FVector3f(120, 60, 40)), 2);
    ASSERT_EQ(Cards.CardBuildData.size(), 2u);
    // The two largest faces, the ones facing -Z and +Z, win.
    EXPECT_EQ(Cards.CardBuildData[0].AxisAlignedDirectionIndex, 4);
    EXPECT_EQ(Cards.CardBuildData[1].AxisAlignedDirectionIndex, 5);
}

TEST(MeshCards, EmptyFlatAndBrokenMeshesEndWithoutCardsOrWithFew)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    FMeshBuildGeometry Broken = MakeBuildGeometry(BasicShapes::Box(FVector3f(50)));
    for (FVector3f& Position : Broken.Positions)
        Position.y = NaN;
    FCardRepresentationData Cards;
    ASSERT_TRUE(GenerateMeshCards(Broken, OneOpaqueMaterial, {}, 12, false, Cards));
    EXPECT_TRUE(Cards.CardBuildData.empty());
    EXPECT_EQ(Cards.NumSurfels, 0);

    EXPECT_TRUE(BuildCards({}).CardBuildData.empty());
    // A floor seen from above and below: only its front, facing up, is a surface.
    const FCardRepresentationData Floor = BuildCards(BasicShapes::Plane(FVector2f(300)));
    ASSERT_EQ(Floor.CardBuildData.size(), 1u);
    EXPECT_EQ(Floor.CardBuildData[0].AxisAlignedDirectionIndex, 5);
    EXPECT_NEAR(Floor.Bounds.GetSize().z, 2, 1e-4);
}

TEST(MeshCards, ALimitOfNothingLeavesTheDataAsItWas)
{
    FCardRepresentationData Cards{.NumSurfels = 7};
    EXPECT_TRUE(
        GenerateMeshCards(MakeBuildGeometry(BasicShapes::Box(FVector3f(50))), OneOpaqueMaterial, {}, 0, false, Cards));
    EXPECT_EQ(Cards.NumSurfels, 7);
}

} // namespace
