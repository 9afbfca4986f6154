#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "PlanFixture.h"

namespace {

// A closed room from (0, 0) to (1000, 500), its walls counter-clockwise.
class WidgetKinds : public PlanModel {
protected:
    WidgetKinds()
        : Bottom(GivenWall({0, 0}, {1000, 0})),
          Right(GivenWall({1000, 0}, {1000, 500})),
          Top(GivenWall({1000, 500}, {0, 500})),
          Left(GivenWall({0, 500}, {0, 0}))
    {
        FHomeWorkRoom Record;
        Record.ID = ++LastId;
        Record.Region = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}};
        Record.AreaSize = 5e7;
        const auto Room = std::make_shared<HomePartRoom>();
        Content().Rooms[Record.ID] = Room;
        Room->SetWorkInfo(Record, true);
        Room->UpdateProxy();
    }

    template <class Kind>
    static std::shared_ptr<Kind> Make(EHomeWidgetType Type, bool bPreview = false)
    {
        return std::static_pointer_cast<Kind>(UHomeModule::NewWidgetPart(Type, bPreview));
    }

    static FHomeWorkWidget RecordOf(HomePartWidget& Widget)
    {
        FHomeWorkWidget Record;
        EXPECT_TRUE(Widget.GetWorkInfo(Record, 0));
        return Record;
    }

    const WallPtr Bottom, Right, Top, Left;
};

TEST_F(WidgetKinds, TheTypeDecidesTheKind)
{
    using enum EHomeWidgetType;
    for (const auto& [Type, Place] : {std::pair{Door, EHomeWidgetPlaceType::Wall},
                                      {Window, EHomeWidgetPlaceType::Wall},
                                      {Table, EHomeWidgetPlaceType::Wall},
                                      {LTable, EHomeWidgetPlaceType::Point},
                                      {UTable, EHomeWidgetPlaceType::WallU},
                                      {Beam, EHomeWidgetPlaceType::Alone},
                                      {Pillar, EHomeWidgetPlaceType::Alone}}) {
        const WidgetPtr Widget = UHomeModule::NewWidgetPart(Type, false);
        EXPECT_EQ(Widget->PlaceType, Place);
        EXPECT_EQ(Widget->GetWidgetAlone() != nullptr, Place == EHomeWidgetPlaceType::Alone);
        EXPECT_EQ(Widget->GetWidgetWall() != nullptr, Place == EHomeWidgetPlaceType::Wall);
    }
}

TEST_F(WidgetKinds, APlacedBeamSpansItsRoomAndMovesToTheMiddle)
{
    const auto Beam = Make<HomePartWidgetAlone>(EHomeWidgetType::Beam);
    Beam->Location = {300, 250};
    Beam->bDirty = true;
    Beam->UpdateProxy();
    EXPECT_EQ(Beam->OwnerRoom.lock(), Content().Rooms.begin()->second);
    EXPECT_EQ(Beam->Location, FVector2D(500, 250));
    EXPECT_THAT(Beam->Outline, testing::UnorderedElementsAre(FVector2D(0, 225), FVector2D(1000, 225),
                                                             FVector2D(1000, 275), FVector2D(0, 275)));
    // In 280, a beam 36 deep hangs from the ceiling.
    const FHomeWorkWidget Record = RecordOf(*Beam);
    EXPECT_FLOAT_EQ(Record.Floor, 244);
    EXPECT_FLOAT_EQ(Record.Height, 36);
}

TEST_F(WidgetKinds, APillarOrBeamComesBackFromItsOwnRecordUnchanged)
{
    for (const EHomeWidgetType Type : {EHomeWidgetType::Pillar, EHomeWidgetType::Beam}) {
        const auto Widget = Make<HomePartWidgetAlone>(Type);
        Widget->bAttach = false;
        Widget->SetHalfSize(20, 40, true);
        Widget->Angle->SetValue(30);
        Widget->Location = {400, 100};
        Widget->bDirty = true;
        Widget->UpdateProxy();
        const FHomeWorkWidget Saved = RecordOf(*Widget);
        for (int Trip = 0; Trip < 3; ++Trip) {
            const auto Restored = Make<HomePartWidgetAlone>(Type);
            Restored->SetWorkInfo(Saved, false);
            // A beam's length is its span, which its room gives it.
            if (Type == EHomeWidgetType::Pillar)
                EXPECT_NEAR(Restored->Length->Value, Widget->Length->Value, 1e-3) << Trip;
            EXPECT_NEAR(Restored->Width->Value, Widget->Width->Value, 1e-3) << Trip;
            EXPECT_NEAR(Restored->Angle->Value, Widget->Angle->Value, 1e-3) << Trip;
            EXPECT_NEAR(glm::distance(Restored->Location, Widget->Location), 0, 1e-3) << Trip;
        }
    }
}

TEST_F(WidgetKinds, ATypedAngleIsAChangeForTheScript)
{
    const auto Pillar = Make<HomePartWidgetAlone>(EHomeWidgetType::Pillar);
    Pillar->Location = {400, 100};
    Pillar->bDirty = true;
    Pillar->UpdateProxy();
    ASSERT_FALSE(Pillar->bDirty);
    Pillar->Angle->SetValue(Pillar->Angle->Value);
    EXPECT_FALSE(Pillar->bDirty) << "an unchanged angle is no edit";
    Pillar->Angle->SetValue(45);
    EXPECT_TRUE(Pillar->bDirty);
}

TEST_F(WidgetKinds, APillarLeansOnAWallAndSlidesIntoItsCorner)
{
    const auto Pillar = Make<HomePartWidgetAlone>(EHomeWidgetType::Pillar);
    Pillar->SetHalfSize(20, 40, true);
    Pillar->DragMove({500, 40});
    EXPECT_EQ(Pillar->HostWall.lock(), Bottom);
    EXPECT_TRUE(Pillar->CornerWall.expired());
    EXPECT_NEAR(Pillar->Location.y, 32, 1e-6) << "against the face of a wall 24 thick";
    Pillar->DragMove({55, 40});
    EXPECT_EQ(Pillar->CornerWall.lock(), Left);
    EXPECT_NEAR(Pillar->Location.x, 52, 1e-6);
    EXPECT_NEAR(Pillar->Location.y, 32, 1e-6);
}

TEST_F(WidgetKinds, ACornerWidgetComesBackFromItsOwnRecordWithItsHeight)
{
    const auto Brush = Make<HomePartWidgetPoint>(EHomeWidgetType::LTable, true);
    Brush->DragMove({10, 10});
    ASSERT_FALSE(Brush->bError);
    const auto Corner = Make<HomePartWidgetPoint>(EHomeWidgetType::LTable);
    Corner->ApplyBrushValue(Brush);
    Corner->Floor->SetValue(0);
    Corner->Height->SetValue(250);
    Corner->LeftLength->SetValue(120);
    EXPECT_FLOAT_EQ(Corner->Height->Value, 250);
    EXPECT_EQ(Bottom->FirstPoint->CornerWidget, Corner);
    const FHomeWorkWidget Saved = RecordOf(*Corner);
    ASSERT_EQ(Saved.PointList.size(), 3U);
    EXPECT_EQ(FVector2D(Saved.PointList[1]), FVector2D(0, 0));

    Corner->Remove();
    EXPECT_FALSE(Bottom->FirstPoint->CornerWidget);
    const auto Restored = Make<HomePartWidgetPoint>(EHomeWidgetType::LTable);
    Restored->SetWorkInfo(Saved, true);
    EXPECT_FLOAT_EQ(Restored->Height->Value, 250);
    EXPECT_EQ(Restored->GetLengthOnWall(Brush->LeftSideWall.lock()), 120);
    EXPECT_EQ(Bottom->FirstPoint->CornerWidget, Restored);
}

TEST_F(WidgetKinds, ACornerWidgetTakesNoPointThatHasOneAlready)
{
    const auto First = Make<HomePartWidgetPoint>(EHomeWidgetType::LHole, true);
    First->DragMove({990, 10});
    const auto Placed = Make<HomePartWidgetPoint>(EHomeWidgetType::LHole);
    Placed->ApplyBrushValue(First);
    const auto Second = Make<HomePartWidgetPoint>(EHomeWidgetType::LHole, true);
    Second->DragMove({990, 10});
    EXPECT_TRUE(Second->bError);
    EXPECT_TRUE(Second->CornerPoint.expired());

    Placed->BackupPlacement({}, true);
    Placed->DragMove({5000, 5000});
    EXPECT_TRUE(Placed->bError);
    Placed->BackupPlacement({}, false);
    EXPECT_FALSE(Placed->bError);
    EXPECT_TRUE(Placed->IsAttached());
}

TEST_F(WidgetKinds, AUShapedWidgetComesBackFromItsOwnRecordOnTheSameWalls)
{
    for (const bool bInverse : {false, true}) {
        const auto Brush = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable, true);
        Brush->DragMove({500, bInverse ? -10.0 : 10.0});
        ASSERT_FALSE(Brush->bError);
        const auto Niche = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable);
        Niche->ApplyBrushValue(Brush);
        Niche->Floor->SetValue(0);
        Niche->Height->SetValue(250);
        Niche->LeftLength->SetValue(80);
        Niche->RightLength->SetValue(120);
        Niche->RightDepth->SetValue(60);
        EXPECT_EQ(Bottom->WallUWidget, Niche);
        const FHomeWorkWidget Saved = RecordOf(*Niche);
        const auto Sides = std::pair{Niche->LeftSideWall.lock(), Niche->RightSideWall.lock()};

        Niche->Remove();
        EXPECT_FALSE(Bottom->WallUWidget);
        const auto Restored = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable);
        Restored->SetWorkInfo(Saved, true);
        EXPECT_EQ(Restored->OwnWall.lock(), Bottom);
        EXPECT_EQ(std::pair(Restored->LeftSideWall.lock(), Restored->RightSideWall.lock()), Sides);
        EXPECT_EQ(Restored->bInverse, Niche->bInverse);
        EXPECT_FLOAT_EQ(Restored->Height->Value, 250) << bInverse;
        EXPECT_FLOAT_EQ(Restored->LeftLength->Value, 80);
        EXPECT_FLOAT_EQ(Restored->RightLength->Value, 120);
        EXPECT_FLOAT_EQ(Restored->RightDepth->Value, 60);
        Restored->Remove();
    }
}

TEST_F(WidgetKinds, AnArmAgainstAShortFreeStretchEndsItsFitting)
{
    const auto Brush = Make<HomePartWidgetWallU>(EHomeWidgetType::UHole, true);
    Brush->DragMove({500, 10});
    const auto Niche = Make<HomePartWidgetWallU>(EHomeWidgetType::UHole);
    Niche->ApplyBrushValue(Brush);
    // The side wall is 47 long: its one free stretch is shorter than any arm may be.
    const WallPtr Side = Niche->LeftSideWall.lock();
    Side->FirstPoint->Location = {0, 47};
    GiveOutline(*Side, 0, 12);
    Niche->LeftLength->SetValue(100);
    EXPECT_FLOAT_EQ(Niche->LeftLength->Value, 100);
}

TEST_F(WidgetKinds, ARefusedDragReturnsTheUShapedWidgetOnItsSide)
{
    const auto Brush = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable, true);
    Brush->DragMove({500, 10});
    const auto Niche = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable);
    Niche->ApplyBrushValue(Brush);
    const bool bSide = Niche->bInverse;
    Niche->BackupPlacement({}, true);
    Niche->DragMove({5000, 5000});
    EXPECT_TRUE(Niche->bError);
    Niche->BackupPlacement({}, false);
    EXPECT_EQ(Niche->bInverse, bSide);
    EXPECT_FALSE(Niche->bError);
    EXPECT_EQ(Niche->OwnWall.lock(), Bottom);
}

TEST_F(WidgetKinds, RemovingAWallTakesTheWidgetsThatNeedIt)
{
    const auto Brush = Make<HomePartWidgetPoint>(EHomeWidgetType::LWindow, true);
    Brush->DragMove({990, 10});
    const auto Corner = Make<HomePartWidgetPoint>(EHomeWidgetType::LWindow);
    Corner->ApplyBrushValue(Brush);
    const auto Pillar = Make<HomePartWidgetAlone>(EHomeWidgetType::Pillar);
    Pillar->DragMove({500, 40});
    Home.AddAloneWidget(Pillar);
    Bottom->Remove();
    EXPECT_FALSE(Right->FirstPoint->CornerWidget);
    EXPECT_TRUE(Pillar->HostWall.expired());
    EXPECT_EQ(Content().AloneWidgets.size(), 1U) << "the pillar stays, free";
}

} // namespace

namespace {

TEST_F(WidgetKinds, AMirroredArmedWidgetListsItsSidesTheOtherWayRoundAndThePageIsTold)
{
    const auto Corner = [] {
        const auto Brush = Make<HomePartWidgetPoint>(EHomeWidgetType::LTable, true);
        Brush->DragMove({990, 10});
        const auto Placed = Make<HomePartWidgetPoint>(EHomeWidgetType::LTable);
        Placed->ApplyBrushValue(Brush);
        return std::static_pointer_cast<HomePartWidgetArms>(Placed);
    };
    const auto Bay = [] {
        const auto Brush = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable, true);
        Brush->DragMove({500, 10});
        const auto Placed = Make<HomePartWidgetWallU>(EHomeWidgetType::UTable);
        Placed->ApplyBrushValue(Brush);
        return std::static_pointer_cast<HomePartWidgetArms>(Placed);
    };
    // One after the other: the corner widget would keep the U-shaped one from its wall's end.
    for (const auto& Place : {std::function<std::shared_ptr<HomePartWidgetArms>()>(Corner), {Bay}}) {
        const std::shared_ptr<HomePartWidgetArms> Widget = Place();
        Widget->LeftLength->SetValue(80);
        Widget->RightLength->SetValue(120);
        Home.SelectList = {Widget};
        Widget->bSelect = true;
        int Told = 0;
        const DelegateHandle Listening = Home.OnSelectChange.Add(&Home, [&Told] { ++Told; });
        Widget->Mirror();
        EXPECT_FLOAT_EQ(std::static_pointer_cast<FParamValueFloat>(Widget->GetParamList().front())->Value, 120);
        EXPECT_GE(Told, 1) << "the page lists them anew";
        Home.OnSelectChange.Remove(Listening);
        Widget->Remove();
    }
}

} // namespace

namespace {

// The main wall's end moved out past its side wall's first point, as a wall drag does: the arm goes with it.
TEST_F(WidgetKinds, ASideWallLengthenedBeforeItsFirstPointHandsTheArmOfAUShapedWidgetOn)
{
    const auto Brush = Make<HomePartWidgetWallU>(EHomeWidgetType::UWindow, true);
    Brush->DragMove({500, 10});
    const auto Bay = Make<HomePartWidgetWallU>(EHomeWidgetType::UWindow);
    Bay->ApplyBrushValue(Brush);
    ASSERT_EQ(Bay->RightSideWall.lock(), Right);
    const FWallSplit Split = Right->SplitNewPointAndWall(-50);
    ASSERT_TRUE(Split.Wall);
    EXPECT_EQ(Split.Wall->SecondPoint, Right->FirstPoint);
    EXPECT_EQ(Bay->RightSideWall.lock(), Split.Wall);
}

} // namespace
