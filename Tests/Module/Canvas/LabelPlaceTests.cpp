#include "Module/Canvas/CanvasTextLayer.h"

#include <gtest/gtest.h>

namespace {

// A room 200 wide and 100 deep, its label in the middle.
const QPolygonF Room(QRectF(0, 0, 200, 100));
const QRectF Label(70, 40, 60, 20);

bool Covers(const QRectF& Box, const std::vector<QRectF>& Taken)
{
    return std::ranges::any_of(Taken, [&](const QRectF& Other) { return Other.intersects(Box); });
}

TEST(LabelPlace, ALabelGivesWayToTheDimensionsOverItByTheShortestMoveThatStaysInItsRoom)
{
    struct Case {
        const char* Name;
        std::vector<QRectF> Taken;
        QPointF Centre;
    };
    const std::vector<Case> Cases{
        {"nothing over it stays", {QRectF(0, 0, 30, 10)}, Label.center()},
        // Like the height of an arc, measured down its middle: the label steps aside.
        {"a tall text in the middle", {QRectF(95, 10, 20, 80)}, {63, 50}},
        // Like a chord's length under it: the label rises.
        {"a wide text under it", {QRectF(40, 55, 120, 12)}, {100, 43}},
        {"both", {QRectF(95, 10, 20, 80), QRectF(40, 55, 120, 12)}, {63, 43}},
    };
    for (const Case& Each : Cases) {
        const QRectF Placed = PlaceClear(Label, Each.Taken, Room);
        EXPECT_EQ(Placed.size(), Label.size()) << Each.Name;
        EXPECT_FALSE(Covers(Placed, Each.Taken)) << Each.Name;
        EXPECT_TRUE(Room.boundingRect().contains(Placed)) << Each.Name;
        EXPECT_NEAR(Placed.center().x(), Each.Centre.x(), 0.5) << Each.Name;
        EXPECT_NEAR(Placed.center().y(), Each.Centre.y(), 0.5) << Each.Name;
    }
}

TEST(LabelPlace, ALabelWithNoRoomToGiveWayInStaysWhereItIs)
{
    const std::vector<QRectF> Everywhere{QRectF(-10, -10, 220, 120)};
    EXPECT_EQ(PlaceClear(Label, Everywhere, Room), Label);
    EXPECT_EQ(PlaceClear(Label, {QRectF(95, 30, 20, 40)}, QPolygonF()), Label) << "without a region";
}

// Two texts that read down the screen side by side, like an arc's chord on the wall that it was drawn along and that
// wall's own length: the later one slides along its edge, never across it, by the least that lets both be read.
TEST(LabelPlace, ADimensionOverAnotherSlidesAlongItsEdgeByTheLeastThatClearsIt)
{
    const QRectF Chord(100, 100, 14, 80);
    const QPointF Down(0, 1);
    struct Case {
        const char* Name;
        std::vector<QRectF> Taken;
        double Reach;
        QPointF Centre;
    };
    const std::vector<Case> Cases{
        {"nothing over it stays", {QRectF(120, 100, 14, 50)}, 80, Chord.center()},
        {"rises past the nearer end", {QRectF(90, 130, 14, 60)}, 80, {107, 88}},
        {"and past a second one that the first move meets",
         {QRectF(90, 130, 14, 60), QRectF(95, 40, 14, 40)},
         100,
         {107, 232}},
        {"too far to slide stays", {QRectF(90, 60, 14, 160)}, 80, Chord.center()},
    };
    for (const Case& Each : Cases) {
        const QRectF Placed = SlideClear(Chord, Down, Each.Taken, Each.Reach);
        EXPECT_EQ(Placed.size(), Chord.size()) << Each.Name;
        EXPECT_NEAR(Placed.center().x(), Each.Centre.x(), 1e-9) << Each.Name;
        EXPECT_NEAR(Placed.center().y(), Each.Centre.y(), 1e-9) << Each.Name;
        if (Placed != Chord)
            EXPECT_FALSE(Covers(Placed, Each.Taken)) << Each.Name;
    }
    // Read at a slant, it slides along the slant.
    const QPointF Slant(std::sqrt(0.5), std::sqrt(0.5));
    const QRectF Turned = SlideClear(QRectF(0, 0, 40, 40), Slant, {QRectF(30, 30, 40, 40)}, 80);
    EXPECT_NEAR(Turned.center().x(), Turned.center().y(), 1e-9);
    EXPECT_FALSE(Covers(Turned, {QRectF(30, 30, 40, 40)}));
    EXPECT_LT(Turned.center().x(), 20) << "back, the shorter way";
}

} // namespace
