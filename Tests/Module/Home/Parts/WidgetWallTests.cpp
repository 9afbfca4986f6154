#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "PlanFixture.h"

namespace {

class WidgetInWall : public PlanModel {
protected:
    // A door placed the way the script sends one.
    std::shared_ptr<HomePartWidgetWall> GivenDoor(FVector2D From, FVector2D To,
                                                  EHomeWidgetType Type = EHomeWidgetType::Door)
    {
        FHomeWorkWidget Record;
        Record.ID = ++LastId;
        Record.Type = Type;
        Record.PointList = {FVector(From, 0), FVector(To, 0)};
        Record.DepthList = {50};
        Record.Height = 210;
        // The record carries the negation of the mirror flag.
        Record.bMirror = true;
        auto Door = std::static_pointer_cast<HomePartWidgetWall>(UHomeModule::NewWidgetPart(Type, false));
        Door->SetWorkInfo(Record, true);
        return Door;
    }

    static std::vector<FVector> ReportedEnds(HomePartWidget& Widget)
    {
        FHomeWorkWidget Record;
        return Widget.GetWorkInfo(Record, 0) ? Record.PointList : std::vector<FVector>{};
    }
};

TEST_F(WidgetInWall, ARecordPlacesItOnItsWallAndComesBackTheSameInEitherDirection)
{
    const WallPtr Wall = GivenWall({-100, 0}, {400, 0});
    const auto Door = GivenDoor({0, 0}, {200, 0});
    EXPECT_EQ(Door->HostWall.lock(), Wall);
    EXPECT_FLOAT_EQ(Door->Position, 200);
    EXPECT_FLOAT_EQ(Door->HalfLength, 100);
    EXPECT_FLOAT_EQ(Door->Length->Value, 100);
    EXPECT_THAT(ReportedEnds(*Door), testing::ElementsAre(FVector(0, 0, 0), FVector(200, 0, 0)));

    const auto Reversed = GivenDoor({360, 0}, {260, 0}, EHomeWidgetType::Window);
    EXPECT_TRUE(Reversed->bInverse);
    EXPECT_THAT(ReportedEnds(*Reversed), testing::ElementsAre(FVector(360, 0, 0), FVector(260, 0, 0)));
    EXPECT_THAT(Wall->Widgets, testing::ElementsAre(Door, Reversed));
}

TEST_F(WidgetInWall, TheShortestDoorIsSixHundredMillimetresAndTheDefaultsStand)
{
    GivenWall({0, 0}, {500, 0});
    const auto Door = GivenDoor({100, 0}, {180, 0});
    EXPECT_FLOAT_EQ(Door->Length->Value, 40);
    Door->Length->SetValue(10);
    EXPECT_FLOAT_EQ(Door->Length->Value, 30);
}

TEST_F(WidgetInWall, TheFaceLengthsStandBesideADoorInTheMiddleNotOverItsSymbol)
{
    const WallPtr Wall = GivenWall({0, 0}, {600, 0});
    EXPECT_EQ(Wall->GetFaceTextAnchor(), FVector2D(300, 0));
    const auto Door = GivenDoor({255, 0}, {345, 0});
    const FVector2D Anchor = Wall->GetFaceTextAnchor();
    EXPECT_EQ(Anchor.y, 0);
    EXPECT_TRUE(Anchor.x < 255 - 20 || Anchor.x > 345 + 20) << Anchor.x;
    GivenDoor({40, 0}, {200, 0});
    EXPECT_GT(Wall->GetFaceTextAnchor().x, 345 + 20) << "in the longer stretch that is left";
}

TEST_F(WidgetInWall, HeightsAreCorrectedOnceAndStopEvenInALowStorey)
{
    GivenWall({0, 0}, {500, 0});
    const auto Door = GivenDoor({100, 0}, {200, 0});
    struct Case {
        float Storey, Height, Floor;
        bool bFloorTyped;
        float WantHeight, WantFloor;
    };
    for (const Case& Each :
         {Case{280, 210, -5, true, 210, 0}, Case{280, 210, 100, true, 210, 70}, Case{280, 10, 0, false, 20, 0},
          Case{280, 250, 50, false, 230, 50}, Case{100, 210, 0, false, 100, 0}, Case{100, 150, 30, true, 150, 0},
          Case{10, 150, 0, false, 20, 0}}) {
        Content().Layer->Height->Value = Each.Storey;
        Door->Height->Value = Each.bFloorTyped ? Each.Height : 50;
        Door->Floor->Value = Each.bFloorTyped ? 0 : Each.Floor;
        if (Each.bFloorTyped)
            Door->Floor->SetValue(Each.Floor);
        else
            Door->Height->SetValue(Each.Height);
        EXPECT_EQ(Door->Height->Value, Each.WantHeight) << Each.Storey << " " << Each.Height << " " << Each.Floor;
        EXPECT_EQ(Door->Floor->Value, Each.WantFloor) << Each.Storey << " " << Each.Height << " " << Each.Floor;
    }
}

TEST_F(WidgetInWall, WidgetsNeverOverlapAndASqueezedOneReportsWhatItDraws)
{
    const WallPtr Wall = GivenWall({0, 0}, {300, 0}, 12, 12);
    const auto First = GivenDoor({20, 0}, {120, 0});
    const auto Second = GivenDoor({150, 0}, {280, 0});
    EXPECT_EQ(Wall->GetFreeRanges(nullptr), (std::vector<FWallRange>{}));

    // A brush dragged into the gap keeps its length but is drawn, and would be built, only as wide as the gap.
    const auto Brush =
        std::static_pointer_cast<HomePartWidgetWall>(UHomeModule::NewWidgetPart(EHomeWidgetType::Door, true));
    Brush->HalfLength = 40;
    Brush->Length->Value = 40;
    EXPECT_TRUE(Brush->AttachToWall(Wall, 135)) << "a gap of 30 takes nothing";
    EXPECT_TRUE(Brush->bError);

    First->Remove();
    EXPECT_FALSE(Brush->AttachToWall(Wall, 130));
    EXPECT_FLOAT_EQ(Brush->Length->Value, 40);
    EXPECT_FLOAT_EQ(Brush->HalfLength, 40);
    EXPECT_FLOAT_EQ(Brush->Position, 110) << "slid against its neighbour";
    Brush->HalfLength = 25;
    EXPECT_THAT(ReportedEnds(*Brush), testing::ElementsAre(FVector(85, 0, 0), FVector(135, 0, 0)));
}

TEST_F(WidgetInWall, ARefusedDragPutsItBackAsItWas)
{
    const WallPtr Wall = GivenWall({0, 0}, {500, 0});
    const auto Door = GivenDoor({100, 0}, {200, 0});
    Door->bSelect = true;
    Door->BackupPlacement({}, true);
    Door->DragMove({250, 20});
    EXPECT_TRUE(Door->bInverse) << "the swing follows the pointer's side";
    EXPECT_FALSE(History().contains("-inverse-widget")) << "a turn under a drag belongs to the drag's edit";
    Door->DragMove({1000, 1000});
    EXPECT_TRUE(Door->bError);
    EXPECT_TRUE(Door->HostWall.expired());
    Door->BackupPlacement({}, false);
    EXPECT_EQ(Door->HostWall.lock(), Wall);
    EXPECT_FLOAT_EQ(Door->Position, 150);
    EXPECT_FALSE(Door->bInverse);
    EXPECT_FALSE(Door->bError);
    EXPECT_FALSE(Door->bDragging);
}

TEST_F(WidgetInWall, ADoorBeingPlacedShowsTheColourOfItsState)
{
    GivenWall({0, 0}, {500, 0});
    const auto Brush = UHomeModule::NewWidgetPart(EHomeWidgetType::Door, true);
    Brush->bDirty = true;
    Brush->DragMove({1000, 1000});
    Brush->UpdateProxy();
    const LineProxyPtr Lines = Brush->LineProxy.lock();
    ASSERT_TRUE(Lines);
    ASSERT_FALSE(Lines->Segments.empty());
    for (const FLineProxyData& Line : Lines->Segments)
        EXPECT_EQ(Line.Color, Home.WidgetColorMap.at(EHomePartStateType::Error));
}

TEST_F(WidgetInWall, SymbolsHaveTheirShapes)
{
    GivenWall({0, 0}, {500, 0});
    struct Case {
        EHomeWidgetType Type;
        std::size_t Vertices, Lines;
    };
    double At = 20;
    for (const Case& Each : {Case{EHomeWidgetType::Door, 13, 16}, Case{EHomeWidgetType::Hole, 4, 4},
                             Case{EHomeWidgetType::Window, 4, 5}, Case{EHomeWidgetType::Table, 10, 14}}) {
        const auto Widget = GivenDoor({At, 0}, {At + 80, 0}, Each.Type);
        At += 120;
        ASSERT_FALSE(Widget->HostWall.expired());
        Widget->UpdateProxy();
        EXPECT_EQ(Widget->Proxy->Geometry.Vertices.size(), Each.Vertices);
        EXPECT_EQ(Widget->LineProxy.lock()->Segments.size(), Each.Lines);
    }
}

TEST_F(WidgetInWall, TheDoorLeafStandsOnTheSideAwayFromTheOpenDirection)
{
    GivenWall({0, 0}, {500, 0});
    const auto Door = GivenDoor({100, 0}, {200, 0});
    Door->UpdateProxy();
    const auto& Fan = Door->Proxy->Geometry.Vertices;
    EXPECT_NEAR(Fan[1].x, 100, 1e-3);
    EXPECT_NEAR(Fan[1].y, -100, 1e-3);
    EXPECT_NEAR(Fan[10].x, 200, 1e-3);
    Door->Inverse();
    Door->UpdateProxy();
    EXPECT_NEAR(Door->Proxy->Geometry.Vertices[1].y, 100, 1e-3);
}

TEST_F(WidgetInWall, GripsLengthenFromOneEndAndACounterHasADepthGrip)
{
    GivenWall({0, 0}, {500, 0});
    const auto Door = GivenDoor({100, 0}, {200, 0});
    Door->ApplyAidedPointOffseting(0, 40);
    EXPECT_FLOAT_EQ(Door->Length->Value, 70);
    EXPECT_FLOAT_EQ(Door->Position, 130);
    const auto Table = GivenDoor({300, 0}, {400, 0}, EHomeWidgetType::Table);
    Table->ApplyAidedPointOffseting(2, 1000);
    EXPECT_FLOAT_EQ(Table->Depth->Value, 500);
    Table->ApplyAidedPointOffseting(2, -1000);
    EXPECT_FLOAT_EQ(Table->Depth->Value, 36);
    EXPECT_EQ(Table->GetParamList().size(), 6U);
}

TEST_F(PlanModel, TheMiddleGripOfAnArcSlidesAcrossItsChordAndFollowsThePointer)
{
    const WallPtr Straight = GivenWall({0, 0}, {300, 400});
    EXPECT_EQ(Straight->GetAidedPointCount(), 0);
    EXPECT_EQ(Straight->GetAidedPointConstraintDirection(0), FVector2D(0));

    const WallPtr Arc = GivenWall({300, 400}, {600, 800});
    Arc->bArc = true;
    const FVector2D Direction = Arc->GetAidedPointConstraintDirection(0);
    EXPECT_THAT(Direction, IsNear(FVector2D(0.8, -0.6)));
    EXPECT_EQ(Arc->GetAidedPointConstraintDirection(1), FVector2D(0)) << "the arc has one grip";
    const FVector2D Middle = Arc->GetArcMiddle();
    Arc->ApplyAidedPointOffseting(0, 50);
    EXPECT_THAT(Arc->GetArcMiddle(), IsNear(Middle + Direction * 50.0, 0.01));

    Arc->SecondPoint->Location = Arc->FirstPoint->Location;
    EXPECT_EQ(Arc->GetAidedPointConstraintDirection(0), FVector2D(0)) << "a chord of no length points nowhere";
}

} // namespace

namespace {

// In mm: the inner chord of 400 less both half thicknesses of 12, times half the bulge, either way round.
TEST_F(PlanModel, TheArcHeightTextIsSignedBySideTheArcBulgesTo)
{
    const WallPtr Arc = GivenWall({0, 0}, {400, 0});
    Arc->bArc = true;
    Arc->SignChange();
    Arc->UpdateProxy();
    for (const float Bulge : {0.5f, -0.5f}) {
        Arc->Bulge = Bulge;
        Arc->UpdateTip();
        const TextProxyPtr Text = Arc->GetArcHeightText();
        ASSERT_TRUE(Text);
        EXPECT_EQ(Text->Prefix, "弧长:");
        ASSERT_TRUE(std::holds_alternative<float>(Text->Value));
        EXPECT_FLOAT_EQ(std::get<float>(Text->Value), 376 * 5 * Bulge);
    }
}

} // namespace
