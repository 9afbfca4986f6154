#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "PlanFixture.h"

namespace {

using HomeChannel = PlanModel;

TEST_F(HomeChannel, StoreysAreMadeFromTheirFloors)
{
    struct Case {
        std::vector<int> Floors;
        std::vector<std::pair<int, float>> Want;
    };
    for (const Case& Each : {Case{{0, 3000}, {{0, 2960}}}, Case{{3000, -3000, 0}, {{-1, 2960}, {0, 2960}}},
                             Case{{0}, {{0, HomeLayer::DefaultHeight}}}, Case{{}, {{0, HomeLayer::DefaultHeight}}}}) {
        Channel.InitLayer(Each.Floors);
        std::vector<std::pair<int, float>> Made;
        for (const LayerPtr& Layer : Home.LayerManager->Layers)
            Made.emplace_back(Layer->Level, Layer->Height->Value);
        EXPECT_EQ(Made, Each.Want);
        EXPECT_EQ(Home.LayerManager->EditLevel, 0);
    }
    Channel.InitLayer({-3000, 0, 3000, 6000});
    float Z = 0, Next = -1;
    bool bNext = true;
    EXPECT_TRUE(Channel.GetLayerRange(1, Z, Next, bNext));
    EXPECT_FLOAT_EQ(Z, 3000);
    EXPECT_FALSE(bNext);
    EXPECT_FALSE(Channel.GetLayerRange(5, Z, Next, bNext));
    int Level = 9;
    EXPECT_TRUE(Channel.GetLayerInfo(Level, Z, Next, bNext));
    EXPECT_EQ(Level, 0);
    EXPECT_FLOAT_EQ(Next, 3000);
    EXPECT_FLOAT_EQ(Channel.GetSpecialLayerZ(-1), -3000);
}

TEST_F(HomeChannel, WallEndsWithinATenthOfAMillimetreShareAPoint)
{
    const auto Send = [&](FVector From, FVector To) {
        FHomeWorkWall Record;
        Record.ID = ++LastId;
        Record.StartPoint = From;
        Record.EndPoint = To;
        Record.Width = 24;
        Channel.SetEditWall(Record);
        return Content().Walls.back();
    };
    const WallPtr First = Send({0, 0, 0}, {300, 0, 0});
    const WallPtr Near = Send({300.05, 0, 0}, {300, 300, 0});
    const WallPtr Far = Send({300.2, 300, 0}, {0, 300, 0});
    EXPECT_EQ(Near->FirstPoint, First->SecondPoint);
    EXPECT_NE(Far->FirstPoint, Near->SecondPoint);
    EXPECT_FLOAT_EQ(First->WallWidth->Value, 12);
    // A stored wall whose two ends join one point is no wall.
    Send({0.05, 0, 0}, {0, 0.05, 0});
    EXPECT_EQ(Content().Walls.size(), 3U);
    for (const WallPtr& Wall : Content().Walls)
        EXPECT_NE(Wall->FirstPoint, Wall->SecondPoint);
}

TEST_F(HomeChannel, AStoreyIsSentBackWithItsDoorAndRoomsTheScriptNoLongerKnowsGo)
{
    const WallPtr Wall = GivenWall({0, 0}, {500, 0});
    FHomeWorkWidget Door;
    Door.ID = 40;
    Door.Type = EHomeWidgetType::Door;
    Door.PointList = {{100, 0, 0}, {200, 0, 0}};
    Door.Height = 210;
    Channel.SetEditWidget(Door);
    ASSERT_EQ(Wall->Widgets.size(), 1U);
    EXPECT_EQ(Wall->Widgets.front()->Id, 40);

    for (const int Id : {7, 8}) {
        FHomeWorkRoom Room;
        Room.ID = Id;
        Room.Region = {{0, 0}, {100, 0}, {100, 100}};
        Channel.SetEditRoom(Room, false);
    }
    Channel.SetEditOver();
    EXPECT_TRUE(Wall->Widgets.front()->HasLiveProxy());
    // A script that does not answer says nothing about what is gone.
    Channel.VerifyRoomElems();
    EXPECT_EQ(Content().Rooms.size(), 2U);
    Channel.SetEditRoom({{.ID = 99}}, true);
    Channel.SetEditRoom({{.ID = 7}}, true);
    ASSERT_EQ(Content().Rooms.size(), 1U);
    EXPECT_EQ(Content().Rooms.begin()->first, 8);
}

TEST_F(HomeChannel, ABeamSentBeforeItsRoomIsDrawnStillSpansItAtItsAngle)
{
    for (const auto& [From, To] : {std::pair{FVector2D(0, 0), FVector2D(1000, 0)},
                                   {{1000, 0}, {1000, 500}},
                                   {{1000, 500}, {0, 500}},
                                   {{0, 500}, {0, 0}}})
        GivenWall(From, To);
    FHomeWorkRoom Room;
    Room.ID = 7;
    Room.Region = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
    Channel.SetEditRoom(Room, false);
    // Turned a quarter: it spans the room's depth.
    FHomeWorkWidget Beam;
    Beam.ID = 30;
    Beam.Type = EHomeWidgetType::Beam;
    Beam.BRep = {{475, 0}, {475, 500}, {525, 500}, {525, 0}};
    Beam.Height = 36;
    Beam.Floor = 244;
    Channel.SetEditBracing(Beam);
    Channel.SetEditOver();
    ASSERT_EQ(Content().AloneWidgets.size(), 1U);
    const auto Placed = std::static_pointer_cast<HomePartWidgetAlone>(Content().AloneWidgets.front());
    EXPECT_EQ(Placed->OwnerRoom.lock(), Content().Rooms.begin()->second);
    EXPECT_FLOAT_EQ(Placed->Angle->Value, 90);
    EXPECT_FLOAT_EQ(Placed->Width->Value, 25);
    EXPECT_NEAR(Placed->Location.x, 500, 1e-6);
}

} // namespace
