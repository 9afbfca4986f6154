#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "PlanFixture.h"

namespace {

// Along a wall of 300 from (0, 0) to (300, 0), whose plain ends lie 12 inside the outline.
class WallFit : public PlanModel {
protected:
    WallFit() : Wall(GivenWall({0, 0}, {300, 0}, 12, 12)) {}

    // Placed as it stands, overlaps and all, as a wall's points may leave it.
    std::shared_ptr<HomePartWidgetWall> DoorAt(float Start, float End)
    {
        auto Door =
            std::static_pointer_cast<HomePartWidgetWall>(UHomeModule::NewWidgetPart(EHomeWidgetType::Door, false));
        Door->HostWall = Wall;
        Door->Position = (Start + End) / 2;
        Door->HalfLength = Door->Length->Value = (End - Start) / 2;
        Wall->Widgets.push_back(Door);
        return Door;
    }

    // At the wall's second point, running back along it.
    std::shared_ptr<HomePartWidgetPoint> CornerAtEnd(float Length)
    {
        const WallPtr Side = GivenWall({300, 0}, {300, 300});
        auto Corner =
            std::static_pointer_cast<HomePartWidgetPoint>(UHomeModule::NewWidgetPart(EHomeWidgetType::LHole, false));
        Corner->CornerPoint = Wall->SecondPoint;
        Corner->LeftSideWall = Wall;
        Corner->RightSideWall = Side;
        Corner->LeftLength->Value = Length;
        Wall->SecondPoint->CornerWidget = Corner;
        return Corner;
    }

    static FWallRange Span(const HomePartWidgetWall& Door)
    {
        return {Door.Position - Door.HalfLength, Door.Position + Door.HalfLength};
    }

    const WallPtr Wall;
};

TEST_F(WallFit, FreeRangesLeaveOutTheOtherWidgetsAndGapsTooSmall)
{
    EXPECT_EQ(Wall->GetUsableRange(), FWallRange(12, 288));
    const auto Door = DoorAt(110, 190);
    EXPECT_EQ(Wall->GetFreeRanges(nullptr), (std::vector{FWallRange(12, 110), FWallRange(190, 288)}));
    EXPECT_EQ(Wall->GetFreeRanges(Door.get()), (std::vector{FWallRange(12, 288)}));
    DoorAt(229, 288);
    EXPECT_EQ(Wall->GetFreeRanges(nullptr), (std::vector{FWallRange(12, 110)})) << "a gap of 39 is none";
}

TEST_F(WallFit, DoorsArePushedBackInsideAndApart)
{
    struct Case {
        std::vector<FWallRange> Doors;
        float High;
        std::vector<FWallRange> Want;
    };
    for (const Case& Each : {
             Case{{{100, 180}}, 288, {{100, 180}}},
             Case{{{100, 180}}, 170, {{90, 170}}},
             Case{{{100, 180}, {170, 288}}, 288, {{90, 170}, {170, 288}}},
             // The second door touches nothing on its right, so the overlap stays.
             Case{{{100, 180}, {170, 250}}, 288, {{100, 180}, {170, 250}}},
         }) {
        for (const auto& Door : std::vector(Wall->Widgets))
            Door->Remove();
        Wall->SecondPoint->Location = {Each.High + 12, 0};
        std::vector<std::shared_ptr<HomePartWidgetWall>> Doors;
        Doors.reserve(Each.Doors.size());
        for (const FWallRange& Range : Each.Doors)
            Doors.push_back(DoorAt(Range.x, Range.y));
        Wall->RefitWidgets();
        for (std::size_t Index = 0; Index < Doors.size(); ++Index)
            EXPECT_EQ(Span(*Doors[Index]), Each.Want[Index]) << Each.High << " door " << Index;
    }
}

TEST_F(WallFit, ACornerWidgetGivesWayDownToItsLeastLength)
{
    const auto Corner = CornerAtEnd(120);
    const auto Door = DoorAt(100, 200);
    Wall->RefitWidgets();
    EXPECT_FLOAT_EQ(Corner->LeftLength->Value, 100);
    EXPECT_EQ(Span(*Door), FWallRange(100, 200));

    Corner->LeftLength->Value = 120;
    Door->Position = 210;
    Wall->RefitWidgets();
    EXPECT_FLOAT_EQ(Corner->LeftLength->Value, 50);
    EXPECT_EQ(Span(*Door), FWallRange(90, 190));
}

TEST_F(WallFit, ADoorOutAtTheFirstEndIsTrimmedThereAndLeavesTheFarEndAlone)
{
    const auto Corner = CornerAtEnd(120);
    const auto Door = DoorAt(-20, 100);
    Wall->RefitWidgets();
    EXPECT_FLOAT_EQ(Corner->LeftLength->Value, 120);
    EXPECT_EQ(Span(*Door), FWallRange(12, 100));
}

TEST_F(WallFit, AShortenedWallSlidesThenShrinksThenDropsItsWindow)
{
    const auto Window = DoorAt(150, 250);
    const auto Shorten = [&](double To) {
        Wall->SecondPoint->Location = {To, 0};
        Wall->SecondPoint->RelatedProxyChange();
    };
    Shorten(240);
    EXPECT_EQ(Span(*Window), FWallRange(128, 228));
    Shorten(100);
    EXPECT_EQ(Span(*Window), FWallRange(12, 88));
    EXPECT_FLOAT_EQ(Window->Length->Value, 38);
    Shorten(85);
    EXPECT_EQ(Wall->Widgets.size(), 1U) << "a stretch of 610 mm still holds it";
    Shorten(84);
    EXPECT_TRUE(Wall->Widgets.empty());
}

TEST_F(WallFit, ADoorOfSixHundredMillimetresSurvivesItsWallBeingTouched)
{
    const auto Door = DoorAt(120, 180);
    Wall->WallWidth->SetValue(13);
    EXPECT_EQ(Wall->Widgets.size(), 1U);
    EXPECT_FLOAT_EQ(Door->HalfLength, 30);
}

TEST_F(WallFit, ACutHandsTheWidgetsBeyondItToTheNewWall)
{
    const auto Near = DoorAt(50, 110);
    const auto Far = DoorAt(190, 250);
    const WallPtr Rest = Wall->SplitByPoint(std::make_shared<HomePartPoint>(FVector2D(150, 0)));
    ASSERT_TRUE(Rest);
    EXPECT_THAT(Wall->Widgets, testing::ElementsAre(Near));
    EXPECT_THAT(Rest->Widgets, testing::ElementsAre(Far));
    EXPECT_EQ(Far->HostWall.lock(), Rest);
    EXPECT_FLOAT_EQ(Far->Position, 70);

    // The piece has no outline yet; its free stretch starts at its first point, and the door slides onto it.
    const WallPtr Piece = Rest->SplitNewPointAndWall(50).Wall;
    EXPECT_THAT(Piece->Widgets, testing::ElementsAre(Far));
    EXPECT_FLOAT_EQ(Far->Position, 30);
}

TEST_F(WallFit, ASplitJustPastAnEndExtendsTheWallInsteadOfLayingAWallOverIt)
{
    const auto [Beyond, Extension] = Wall->SplitNewPointAndWall(300.00001);
    EXPECT_EQ(Extension->FirstPoint, Wall->SecondPoint);
    EXPECT_EQ(Extension->SecondPoint, Beyond);
    const auto [Before, Lead] = Wall->SplitNewPointAndWall(-5);
    EXPECT_EQ(Lead->SecondPoint, Wall->FirstPoint);
    EXPECT_NEAR(Before->Location.x, -5, 1e-9);
    EXPECT_DOUBLE_EQ(Wall->GetChordLength(), 300);
}

} // namespace
