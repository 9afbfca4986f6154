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

} // namespace
