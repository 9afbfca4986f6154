#include "Module/Canvas/CanvasMesh.h"
#include "Module/Home/AidedPoints/AidedPointsActor.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/Brush/RoomOperaState.h"
#include "Module/Home/Brush/WallOperaState.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Stack/StackModule.h"
#include "Platform/UI/Style.h"
#include "Platform/World/Components/DynamicMeshComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Param/BaseParamValueView.h"

#include <functional>

namespace {

// The room of every case, by its wall axes in cm: its corners and the walls along each side.
struct FRoom {
    FVector2D Min{0};
    FVector2D Max{0};
    FVector2D Middle() const { return (Min + Max) / 2.0; }
    static WallPtr At(const FVector2D& OnWall)
    {
        float Distance = 0;
        return UHomeModule::Get()->FindNearestWall(OnWall, Distance);
    }
    WallPtr Bottom() const { return At({Middle().x, Max.y}); }
    WallPtr Top() const { return At({Middle().x, Min.y}); }
    WallPtr Right() const { return At({Max.x, Middle().y}); }
    static PointPtr Corner(const FVector2D& Location)
    {
        const WallPtr Wall = At(Location);
        return glm::distance(Wall->FirstPoint->Location, Location) < 1 ? Wall->FirstPoint : Wall->SecondPoint;
    }
};

// One kind of widget: where its tile puts it, where the designer takes hold of it, where it is let go, and what it
// then is. The places are in cm.
struct FWidgetDrag {
    const char* Tile;
    std::function<FVector2D(const FRoom&)> Place;
    std::function<FVector2D(const WidgetPtr&, const FRoom&)> Grab;
    std::function<FVector2D(const FRoom&)> Drop;
    std::function<void(const WidgetPtr&, const FRoom&)> Check;
};

void PrintTo(const FWidgetDrag& Case, std::ostream* Out)
{
    *Out << Case.Tile;
}

FVector2D CentreOnWall(const WidgetPtr& Widget, const FRoom& /*Room*/)
{
    return Widget->GetWidgetWall()->GetCenter();
}

const FWidgetDrag Cases[] = {
    // A door slides along its wall, and stays in it.
    {"Door", [](const FRoom& Room) { return FVector2D(Room.Middle().x, Room.Max.y); }, CentreOnWall,
     [](const FRoom& Room) { return FVector2D(Room.Middle().x + 70, Room.Max.y); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const auto Door = Widget->GetWidgetWall();
         EXPECT_EQ(Door->HostWall.lock(), Room.Bottom());
         EXPECT_NEAR(Door->GetCenter().x, Room.Middle().x + 70, 2);
         EXPECT_EQ(std::ranges::count(Room.Bottom()->Widgets, Door), 1);
     }},
    // A window goes over to another wall, which takes it from the first.
    {"Window", [](const FRoom& Room) { return FVector2D(Room.Middle().x, Room.Max.y); }, CentreOnWall,
     [](const FRoom& Room) { return FVector2D(Room.Max.x, Room.Middle().y); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const auto Window = Widget->GetWidgetWall();
         EXPECT_EQ(Window->HostWall.lock(), Room.Right());
         EXPECT_TRUE(Room.Bottom()->Widgets.empty());
         EXPECT_EQ(std::ranges::count(Room.Right()->Widgets, Window), 1);
     }},
    // A corner window goes to the opposite corner.
    {"LWindow", [](const FRoom& Room) { return Room.Min + FVector2D(15); },
     [](const WidgetPtr& Widget, const FRoom& /*Room*/) {
         const auto Corner = Widget->GetWidgetPoint();
         const PointPtr Point = Corner->CornerPoint.lock();
         return Point->Location + Corner->LeftSideWall.lock()->GetDirectionFrom(*Point) * 30.0;
     },
     [](const FRoom& Room) { return Room.Max - FVector2D(15); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const auto Corner = Widget->GetWidgetPoint();
         const PointPtr Point = Corner->CornerPoint.lock();
         ASSERT_TRUE(Point);
         EXPECT_LT(glm::distance(Point->Location, Room.Max), 1);
         EXPECT_EQ(Point->CornerWidget, Corner);
         EXPECT_FALSE(FRoom::Corner(Room.Min)->CornerWidget) << "the first corner lets it go";
     }},
    // A bay window goes over to the opposite wall, with its arms along that wall's side walls.
    {"UWindow", [](const FRoom& Room) { return FVector2D(Room.Middle().x, Room.Min.y + 5); },
     [](const WidgetPtr& Widget, const FRoom& /*Room*/) {
         return Widget->GetWidgetWallU()->OwnWall.lock()->GetMiddle();
     },
     [](const FRoom& Room) { return FVector2D(Room.Middle().x, Room.Max.y - 5); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const auto Bay = Widget->GetWidgetWallU();
         EXPECT_EQ(Bay->OwnWall.lock(), Room.Bottom());
         EXPECT_EQ(Room.Bottom()->WallUWidget, Bay);
         EXPECT_FALSE(Room.Top()->WallUWidget) << "the first wall lets it go";
         EXPECT_TRUE(Bay->LeftSideWall.lock() && Bay->RightSideWall.lock());
     }},
    // A pillar from the middle of the room leans on the wall it is dropped by.
    {"Pillar", [](const FRoom& Room) { return Room.Middle(); },
     [](const WidgetPtr& Widget, const FRoom& /*Room*/) { return Widget->Location; },
     [](const FRoom& Room) { return FVector2D(Room.Max.x - 30, Room.Middle().y); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const auto Pillar = Widget->GetWidgetAlone();
         const WallPtr Right = Room.Right();
         EXPECT_EQ(Pillar->HostWall.lock(), Right);
         EXPECT_NEAR(Pillar->Location.x, Room.Max.x - Right->WallWidth->Value - Pillar->Width->Value, 1);
         EXPECT_NEAR(Pillar->Location.y, Room.Middle().y, 2);
     }},
    // A beam follows the pointer across its span, and stays in the middle of the span.
    {"Beam", [](const FRoom& Room) { return Room.Middle(); },
     [](const WidgetPtr& Widget, const FRoom& /*Room*/) { return Widget->Location; },
     [](const FRoom& Room) { return Room.Middle() + FVector2D(60); },
     [](const WidgetPtr& Widget, const FRoom& Room) {
         const double Angle = glm::radians(static_cast<double>(Widget->GetWidgetAlone()->Angle->Value));
         const FVector2D Across(-std::sin(Angle), std::cos(Angle));
         EXPECT_NEAR(glm::dot(Widget->Location - Room.Middle(), Across), glm::dot(FVector2D(60), Across), 2);
         EXPECT_NEAR(glm::dot(Widget->Location - Room.Middle(), FVector2D(Across.y, -Across.x)), 0, 2);
     }},
};

struct WidgetDrag : HomeJourney, testing::WithParamInterface<FWidgetDrag> {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    }

    static WidgetPtr OnlyWidget()
    {
        const std::vector<WidgetPtr> Widgets = UHomeModule::Get()->GetLayerWidgets();
        return Widgets.size() == 1 ? Widgets.front() : nullptr;
    }

    // Holds the left button from From to To in ten moves with a frame after each, as a hand drags, and lets go.
    void DragByHand(QPoint From, QPoint To)
    {
        Press();
        for (int Each = 1; Each <= 10; ++Each) {
            MoveTo(From + (To - From) * Each / 10);
            Step();
        }
        Release();
        Step(3);
    }
};

TEST_P(WidgetDrag, APlacedWidgetIsDraggedByPointerWithItsKindsRulesAndUndoPutsItBack)
{
    const FWidgetDrag& Case = GetParam();
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    Click({1100, 650}, Qt::RightButton);
    FRoom Room;
    std::tie(Room.Min, Room.Max) = Bounds();
    Click(FindNamed(QString("HomeBrush") + Case.Tile));
    ClickAlong({InPlan(Case.Place(Room))});
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return OnlyWidget() && !OnlyWidget()->bError; })) << "placed";
    Step(2);
    const WidgetPtr Widget = OnlyWidget();
    const FVector2D Before = Widget->GetScreenPosition();

    const QPoint From = InPlan(Case.Grab(Widget, Room));
    MoveTo(From - QPoint(3, 3));
    MoveTo(From);
    Step(2);
    ASSERT_EQ(UHomeModule::Get()->HoverPart, Widget) << "the pointer is over it";
    Drag(From, InPlan(Case.Drop(Room)));
    Step(3);
    ASSERT_EQ(OnlyWidget(), Widget);
    EXPECT_FALSE(Widget->bError);
    EXPECT_TRUE(Widget->bSelect) << "what was dragged is selected";
    Case.Check(Widget, Room);
    Screenshot(QString("PlanDragged") + Case.Tile);

    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(WaitUntil([&] {
        const WidgetPtr Back = OnlyWidget();
        return Back && glm::distance(Back->GetScreenPosition(), Before) < 2;
    })) << "undo puts it back";
}

// With a window in the top wall of a room, its grips shown.
struct WindowInARoom : WidgetDrag {
    void SetUp() override
    {
        WidgetDrag::SetUp();
        ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
        Click({1100, 650}, Qt::RightButton);
        std::tie(Room.Min, Room.Max) = Bounds();
        Click(FindNamed("HomeBrushWindow"));
        ClickAlong({InPlan({Room.Middle().x, Room.Min.y})});
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return OnlyWidget() != nullptr; }));
        Window = OnlyWidget()->GetWidgetWall();
        ClickAlong({InPlan(Window->GetCenter())});
        ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->GetAidedPointsActor()->GetGripCount() == 2; }));
    }

    FRoom Room;
    std::shared_ptr<HomePartWidgetWall> Window;
};

TEST_F(WindowInARoom, ItsGripsGoWithTheCornerOfItsWallWhileTheCornerIsDraggedWithControlHeld)
{
    const AAidedPointsActor& Grips = *UHomeModule::Get()->GetAidedPointsActor();
    const auto GripsOnWindow = [&] {
        const FVector2D Ends[] = {Window->GetCenter() - Window->GetAlong() * static_cast<double>(Window->HalfLength),
                                  Window->GetCenter() + Window->GetAlong() * static_cast<double>(Window->HalfLength)};
        for (int Index = 0; Index < 2; ++Index)
            if (glm::distance(FVector2D(Grips.GetAidedPointCOM(Index)->GetComponentLocation()), Ends[Index]) > 1)
                return false;
        return true;
    };
    ASSERT_TRUE(GripsOnWindow());
    const PointPtr Moved = FRoom::Corner(Room.Min);
    const QPoint Corner = InPlan(Room.Min);
    MoveTo(Corner + QPoint(3, 3));
    MoveTo(Corner);
    Step(2);
    KeyDown(Qt::Key_Control);
    Press();
    for (int Move = 1; Move <= 6; ++Move)
        MoveTo(Corner - QPoint(8, 8) * Move);
    Step(2);
    ASSERT_GT(glm::distance(Moved->Location, Room.Min), 20) << "the corner moves";
    EXPECT_TRUE(GripsOnWindow()) << "while the corner moves";
    Release();
    KeyUp(Qt::Key_Control);
}

// Dropped in the middle of the room, away from every wall, the window goes back to where it was; nothing changed, so
// there is no undo step and nothing to save.
TEST_F(WindowInARoom, AWindowDroppedWhereItCannotStandGoesBackAndLeavesTheSolutionUnchanged)
{
    Step(3);
    UStackModule::Get()->SignSaved();
    const float Position = Window->Position;
    const QPoint From = InPlan(Window->GetCenter());
    MoveTo(From - QPoint(3, 3));
    MoveTo(From);
    Step(2);
    Drag(From, InPlan(Room.Middle()));
    Step(3);
    EXPECT_FALSE(Window->bError);
    EXPECT_EQ(Window->HostWall.lock(), Room.Top());
    EXPECT_FLOAT_EQ(Window->Position, Position);
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "the drag changed nothing";
}

// Let go just where it stood, after a press that the hand shook into a drag or a drag that comes back, the window makes
// no undo step and leaves nothing to save.
TEST_F(WindowInARoom, AWindowLetGoWhereItStoodLeavesTheSolutionUnchanged)
{
    Step(3);
    UStackModule::Get()->SignSaved();
    const float Position = Window->Position;
    const QPoint From = InPlan(Window->GetCenter());
    const std::pair<const char*, std::vector<QPoint>> Ways[] = {
        {"pressed and let go with a tremor", {From + QPoint(6, 0), From}},
        {"taken along its wall and back", {From + QPoint(30, 0), From + QPoint(60, 0), From + QPoint(30, 0), From}},
    };
    for (const auto& [Way, Path] : Ways) {
        SCOPED_TRACE(Way);
        MoveTo(From - QPoint(3, 3));
        MoveTo(From);
        Step(2);
        ASSERT_EQ(UHomeModule::Get()->HoverPart, Window);
        Press();
        for (const QPoint& Each : Path) {
            MoveTo(Each);
            Step();
        }
        Release();
        Step(3);
        EXPECT_EQ(Window->HostWall.lock(), Room.Top());
        EXPECT_FLOAT_EQ(Window->Position, Position);
        EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "the drop changed nothing";
    }
}

// Taken at once to where one of its walls would cross another, the corner is refused at every step of the drag: it
// stays, and nothing is recorded.
TEST_F(WindowInARoom, ACornerRefusedAtEveryStepStaysAndLeavesTheSolutionUnchanged)
{
    Step(3);
    UStackModule::Get()->SignSaved();
    const PointPtr Moved = FRoom::Corner(Room.Min);
    const QPoint Corner = InPlan(Room.Min);
    MoveTo(Corner + QPoint(3, 3));
    MoveTo(Corner);
    Step(2);
    ASSERT_EQ(UHomeModule::Get()->HoverPart, Moved);
    const QPoint Beyond = InPlan({Room.Middle().x, Room.Max.y + 60});
    Press();
    MoveTo(Beyond);
    MoveTo(Beyond + QPoint(4, 0));
    Step();
    Release();
    Step(3);
    EXPECT_LT(glm::distance(Moved->Location, Room.Min), 0.01) << "the corner stays";
    EXPECT_EQ(WallCount(), 4U);
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "the drag changed nothing";
}

// A corner window in the top left corner of a wide room, and a door in the bottom wall near the opposite corner.
struct CornerWindowAndDoor : WidgetDrag {
    void SetUp() override
    {
        WidgetDrag::SetUp();
        ASSERT_TRUE(DrawRooms({{{600, 230}, {1000, 470}}}));
        Click({1100, 650}, Qt::RightButton);
        std::tie(Room.Min, Room.Max) = Bounds();
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({InPlan({Room.Max.x - 130, Room.Max.y})});
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->GetLayerWidgets().size() == 1; }));
        Door = UHomeModule::Get()->GetLayerWidgets().front()->GetWidgetWall();
        Click(FindNamed("HomeBrushLWindow"));
        ClickAlong({InPlan(Room.Min + FVector2D(15))});
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->GetLayerWidgets().size() == 2; }));
        for (const WidgetPtr& Each : UHomeModule::Get()->GetLayerWidgets())
            if (Each->GetWidgetPoint())
                Corner = Each->GetWidgetPoint();
        ASSERT_TRUE(Corner && Corner->IsAttached());
        Step(3);
    }

    // Takes the window by its left side, near its corner, and lets it go there.
    void DragWindowTo(const FVector2D& Drop)
    {
        const PointPtr Point = Corner->CornerPoint.lock();
        const QPoint From = InPlan(Point->Location + Corner->LeftSideWall.lock()->GetDirectionFrom(*Point) * 30.0);
        MoveTo(From - QPoint(3, 3));
        MoveTo(From);
        Step(2);
        ASSERT_EQ(UHomeModule::Get()->HoverPart, Corner) << "the pointer is over it";
        Drag(From, InPlan(Drop));
        Step(3);
    }

    FRoom Room;
    std::shared_ptr<HomePartWidgetWall> Door;
    std::shared_ptr<HomePartWidgetPoint> Corner;
};

// Its long sides fit the long walls of the first corner; at the corner by the door, the side along the door's wall
// gives way to the door, as it does when a length is typed.
TEST_F(CornerWindowAndDoor, ACornerWindowDraggedToAnotherCornerFitsItsSidesToThatCornersWalls)
{
    // As its page sets them, each one edit.
    ClickAlong({InPlan(Corner->CornerPoint.lock()->Location +
                       Corner->LeftSideWall.lock()->GetDirectionFrom(*Corner->CornerPoint.lock()) * 30.0)});
    ASSERT_TRUE(Corner->bSelect);
    for (const auto& Side : {Corner->LeftLength, Corner->RightLength}) {
        Side->SetValue(150);
        Side->Apply();
        Side->FireValueCommit();
        Step(2);
    }
    ASSERT_FLOAT_EQ(Corner->LeftLength->Value, 150);
    ASSERT_FLOAT_EQ(Corner->RightLength->Value, 150);
    DragWindowTo(Room.Max - FVector2D(15));
    ASSERT_LT(glm::distance(Corner->CornerPoint.lock()->Location, Room.Max), 1) << "at the opposite corner";
    const float AlongDoor = Corner->GetLengthOnWall(Room.Bottom());
    const double Free = glm::distance(Door->GetCenter(), Room.Max) - Door->HalfLength;
    EXPECT_GT(AlongDoor, 50);
    EXPECT_LE(AlongDoor, Free + 1) << "the side along the door's wall stops before the door";
    EXPECT_FLOAT_EQ(Corner->GetLengthOnWall(Room.Right()), 150) << "the other side has room for its length";
    Screenshot("PlanCornerWindowBesideADoor");

    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] {
        for (const WidgetPtr& Each : UHomeModule::Get()->GetLayerWidgets())
            if (const auto Back = Each->GetWidgetPoint(); Back && Back->IsAttached())
                return glm::distance(Back->CornerPoint.lock()->Location, Room.Min) < 1 &&
                       Back->LeftLength->Value == 150 && Back->RightLength->Value == 150;
        return false;
    })) << "one undo takes it back to its corner with its sides as they were";
}

// Its own corner holds it already: dropped there, it stays as it was, and nothing is recorded.
TEST_F(CornerWindowAndDoor, ACornerWindowDroppedOnItsOwnCornerStaysAndLeavesTheSolutionUnchanged)
{
    UStackModule::Get()->SignSaved();
    const PointPtr Point = Corner->CornerPoint.lock();
    const WallPtr Left = Corner->LeftSideWall.lock();
    const WallPtr Right = Corner->RightSideWall.lock();
    DragWindowTo(Room.Min + FVector2D(20, 10));
    EXPECT_FALSE(Corner->bError);
    EXPECT_EQ(Corner->CornerPoint.lock(), Point);
    EXPECT_EQ(Point->CornerWidget, Corner);
    EXPECT_EQ(Corner->LeftSideWall.lock(), Left);
    EXPECT_EQ(Corner->RightSideWall.lock(), Right);
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "the drag changed nothing";
}

// Grabbed by its corner, where it covers the point of its walls, the window is taken and not the point: the room keeps
// its shape and the window stays.
TEST_F(CornerWindowAndDoor, ACornerWindowGrabbedByItsCornerIsTakenRatherThanTheWallsPoint)
{
    ClickAlong({InPlan(Corner->CornerPoint.lock()->Location +
                       Corner->LeftSideWall.lock()->GetDirectionFrom(*Corner->CornerPoint.lock()) * 30.0)});
    for (const auto& Side : {Corner->LeftLength, Corner->RightLength}) {
        Side->SetValue(150);
        Side->Apply();
        Side->FireValueCommit();
        Step(2);
    }
    Click({1100, 650}, Qt::RightButton);
    Step(3);
    const PointPtr Point = Corner->CornerPoint.lock();
    ASSERT_TRUE(Point);
    const FVector2D At = Point->Location;
    const double Area = Layer().Rooms.begin()->second->AreaSize;
    const QPoint Grab = InPlan(At);
    MoveTo(Grab + QPoint(3, 3));
    MoveTo(Grab);
    Step(2);
    EXPECT_EQ(UHomeModule::Get()->HoverPart, Corner) << "the window is under the pointer, over its point";
    Drag(Grab, Grab + QPoint(70, 45));
    Step(3);
    EXPECT_LT(glm::distance(Point->Location, At), 0.01) << "the walls' point stays";
    EXPECT_EQ(WallCount(), 4U);
    EXPECT_NEAR(Layer().Rooms.begin()->second->AreaSize, Area, 1e-3) << "the room keeps its shape";
    EXPECT_EQ(Point->CornerWidget, Corner) << "the window is still in its corner";
    Screenshot("PlanCornerWindowGrabbedByItsCorner");
}

// A corner dragged so far that its wall could no longer hold the door and the window's side stops where they still
// fit, as it does where its walls would cross: no drag takes a widget away.
TEST_F(CornerWindowAndDoor, ACornerStopsWhereTheWidgetsOfItsWallStillFit)
{
    const PointPtr Moved = FRoom::Corner(Room.Max);
    ASSERT_FALSE(Moved->CornerWidget);
    const QPoint From = InPlan(Room.Max);
    MoveTo(From + QPoint(-3, -3));
    MoveTo(From);
    Step(2);
    ASSERT_EQ(UHomeModule::Get()->HoverPart, Moved);
    DragByHand(From, InPlan({Room.Min.x + 40, Room.Max.y}));
    EXPECT_EQ(UHomeModule::Get()->GetLayerWidgets().size(), 2U) << "the door and the window are still there";
    ASSERT_FALSE(Door->HostWall.expired()) << "the door is in its wall";
    EXPECT_NEAR(Door->GetCenter().y, Room.Max.y, 1);
    EXPECT_FALSE(Door->bError);
    EXPECT_LT(Moved->Location.x, Room.Max.x - 100) << "the corner went as far as the widgets let it";
    EXPECT_EQ(WallCount(), 4U);
    Screenshot("PlanCornerStopsForItsWidgets");
}

// The end of a wall let go on the corner that holds the corner window would take that corner's place and run a wall
// through the window; the step is refused as one that makes walls cross is, and the window keeps its corner.
TEST_F(CornerWindowAndDoor, AWallsEndLetGoOnTheCornerOfACornerWindowIsRefused)
{
    const PointPtr Held = Corner->CornerPoint.lock();
    const FVector2D Outside = Room.Min - FVector2D(160, 120);
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({InPlan(Outside), InPlan(Room.Min - FVector2D(60, 45))});
    Click({1100, 650}, Qt::RightButton);
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 5; }));
    Step(3);
    const QPoint From = InPlan(Room.Min - FVector2D(60, 45));
    MoveTo(From - QPoint(3, 3));
    MoveTo(From);
    Step(2);
    ASSERT_TRUE(UHomeModule::Get()->HoverPart && UHomeModule::Get()->HoverPart->GetPoint()) << "the wall's end";
    DragByHand(From, InPlan(Room.Min));
    EXPECT_EQ(WallCount(), 5U);
    EXPECT_EQ(Corner->CornerPoint.lock(), Held) << "the window keeps its corner";
    EXPECT_EQ(Held->CornerWidget, Corner);
    EXPECT_EQ(Held->GetWalls().size(), 2U) << "no wall runs through the window";
    EXPECT_FALSE(Corner->bError);
    Screenshot("PlanWallRefusedOnACornerWindow");
}

// The page of a bay window lists its arms' lengths; mirrored from the bar, it lists them the other way round.
TEST_F(WidgetDrag, TheSidesOfAMirroredBayWindowChangePlacesOnItsPage)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1100, 650}, Qt::RightButton);
    FRoom Room;
    std::tie(Room.Min, Room.Max) = Bounds();
    Click(FindNamed("HomeBrushUWindow"));
    ClickAlong({InPlan({Room.Middle().x, Room.Min.y + 5})});
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return OnlyWidget() && !OnlyWidget()->bError; }));
    const auto Bay = OnlyWidget()->GetWidgetWallU();
    Bay->LeftLength->SetValue(80);
    Bay->RightLength->SetValue(120);
    ClickAlong({InPlan(Bay->OwnWall.lock()->GetMiddle())});
    ASSERT_TRUE(WaitUntil([this] { return FindNamed("CADDetail") != nullptr; }));
    Click(FindNamed("CADDetail"));
    ASSERT_TRUE(WaitUntil([] { return UBaseMainView::Get()->IsPageShow(EViewPageType::HomeProperty); }));
    // The first row of the page, from the top.
    const auto FirstRow = [this]() -> ParamValuePtr {
        std::vector<UBaseParamValueView*> Rows;
        for (QWidget* Each : Window().findChildren<QWidget*>())
            if (auto* Row = Cast<UBaseParamValueView>(Each);
                Row && Row->isVisibleTo(&Window()) && !Row->GetParamValueList().empty())
                Rows.push_back(Row);
        if (Rows.empty())
            return nullptr;
        const auto Top = [](const UBaseParamValueView* Row) { return Row->mapToGlobal(QPoint(0, 0)).y(); };
        return (*std::ranges::min_element(Rows, {}, Top))->GetParamValueList().front();
    };
    ASSERT_TRUE(WaitUntil([&] { return FirstRow() == Bay->LeftLength; }));
    Click(FindNamed("CADMirror"));
    ASSERT_TRUE(WaitUntil([&] { return FirstRow() == Bay->LeftLength && Bay->LeftLength->Value == 120; }))
        << "the page lists 1200 first";
}

INSTANTIATE_TEST_SUITE_P(Plan, WidgetDrag, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<FWidgetDrag>& Info) { return std::string(Info.param.Tile); });

} // namespace

namespace {

// A room with a door in its bottom wall.
struct DoorBesideAPillar : WidgetDrag {
    void SetUp() override
    {
        WidgetDrag::SetUp();
        ASSERT_TRUE(DrawRooms({{{600, 230}, {900, 470}}}));
        Click({1100, 650}, Qt::RightButton);
        std::tie(Min, Max) = Bounds();
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({InPlan({Min.x + 80, Max.y})});
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->GetLayerWidgets().size() == 1; }));
        Door = UHomeModule::Get()->GetLayerWidgets().front()->GetWidgetWall();
        ASSERT_TRUE(Door);
        Step(3);
    }

    // Takes the door by its middle and lets it go there.
    void DragDoorTo(const FVector2D& Drop)
    {
        const QPoint From = InPlan(Door->GetCenter());
        MoveTo(From - QPoint(3, 3));
        MoveTo(From);
        Step(2);
        ASSERT_EQ(UHomeModule::Get()->HoverPart, Door) << "the pointer is over it";
        Drag(From, InPlan(Drop));
        Step(3);
    }

    // How far apart along the bottom wall the door's opening and a stretch of it are; below zero where they overlap.
    double GapTo(double Low, double High) const
    {
        const double Centre = Door->GetCenter().x;
        return std::max(Low - (Centre + Door->HalfLength), (Centre - Door->HalfLength) - High);
    }

    FVector2D Min{0};
    FVector2D Max{0};
    std::shared_ptr<HomePartWidgetWall> Door;
};

// The end of a partition let go on the door of another wall would cut that wall through the door and stand in its
// opening; the step is refused as a crossing is, and the door stays whole where it was.
TEST_F(DoorBesideAPillar, APartitionsEndLetGoOnADoorIsRefusedAndTheDoorStaysWhole)
{
    const double X = Door->GetCenter().x;
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({InPlan({X + 90, Min.y + 60}), InPlan({X + 90, Max.y - 70})});
    Click({1100, 650}, Qt::RightButton);
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 5; }));
    Step(3);
    const WallPtr Host = Door->HostWall.lock();
    const float Position = Door->Position;
    const QPoint From = InPlan({X + 90, Max.y - 70});
    MoveTo(From + QPoint(3, -3));
    MoveTo(From);
    Step(2);
    ASSERT_TRUE(UHomeModule::Get()->HoverPart && UHomeModule::Get()->HoverPart->GetPoint()) << "the partition's end";
    DragByHand(From, InPlan({X + 10, Max.y}));
    EXPECT_EQ(WallCount(), 5U) << "the door's wall is not cut";
    EXPECT_EQ(Door->HostWall.lock(), Host);
    EXPECT_FLOAT_EQ(Door->Position, Position);
    EXPECT_FALSE(Door->bError);
    Screenshot("PlanPartitionRefusedOnADoor");
}

// A wall drawn onto the door, up to the face of its wall or to the wall's middle, or on through it, would stand in its
// opening, whichever brush draws it: the brush shows the wall refused and the click makes nothing. Beside the door the
// same wall is drawn.
TEST_F(DoorBesideAPillar, AWallDrawnOntoOrThroughTheDoorIsRefusedAndBesideItIsDrawn)
{
    const double X = Door->GetCenter().x;
    const WallPtr Host = Door->HostWall.lock();
    const float Position = Door->Position;
    HomePartBrush& Brush = UHomeModule::Get()->GetBrush();
    // The walls that the brush shows are drawn in the colour of a refusal.
    const auto ShownRefused = [&] {
        WallList Shown = Brush.RoomState->PreviewWalls;
        for (const WallPtr& Wall : {Brush.WallState->PreviewWall, Brush.ArcWallState->PreviewWall})
            if (Wall)
                Shown.push_back(Wall);
        const FLinearColor Refused = Style::Color("PlanError");
        return !Shown.empty() && std::ranges::all_of(Shown, [&](const WallPtr& Wall) {
            const ACanvasMesh* Drawn = Wall->HasLiveProxy() ? Wall->Proxy->Actor.Get() : nullptr;
            const auto Material = Drawn ? Drawn->MeshComponent->GetMaterial(0) : nullptr;
            return Material && Material->GetModel().BaseColor == Refused;
        });
    };
    struct FCase {
        const char* Brush;
        FVector2D From;
        FVector2D To;
        bool bRefused;
        // Traced along the inner face of the walls that it meets.
        bool bInside = false;
    };
    const FCase Cases[] = {
        {"HomeBrushPoint", {X, Min.y + 60}, {X, Max.y - 14}, true},
        {"HomeBrushPoint", {X + 10, Min.y + 60}, {X + 10, Max.y + 80}, true},
        {"HomeBrushPoint", {X, Min.y + 60}, {X, Max.y - 12}, true, true},
        {"HomeBrushArc", {X - 100, Min.y + 60}, {X + 5, Max.y}, true},
        {"HomeBrushBox", {X - 30, Min.y + 60}, {X + 60, Max.y + 80}, true},
        {"HomeBrushPoint", {X + 100, Min.y + 60}, {X + 100, Max.y}, false},
    };
    for (const FCase& Case : Cases) {
        const std::size_t Walls = WallCount();
        if (Case.bInside != UHomeModule::Get()->bInsideDraw)
            Click(FindNamed("HomeInsideDraw"));
        Click(FindNamed(Case.Brush));
        ClickAlong({InPlan(Case.From)});
        const QPoint To = InPlan(Case.To);
        MoveTo(To + QPoint(-3, -6));
        MoveTo(To);
        Step(2);
        EXPECT_EQ(ShownRefused(), Case.bRefused) << Case.Brush << " to " << Case.To.x << ", " << Case.To.y;
        Click(To);
        Click({1100, 650}, Qt::RightButton);
        Step(3);
        EXPECT_EQ(WallCount() == Walls, Case.bRefused) << Case.Brush << " to " << Case.To.x << ", " << Case.To.y;
        EXPECT_EQ(Door->HostWall.lock(), Host) << "the door's wall is not cut";
        EXPECT_FLOAT_EQ(Door->Position, Position);
    }
    Screenshot("PlanWallsRefusedOnADoor");
}

// Dragged into the middle of the room, where it has no wall to stand in, the door lies under the pointer: it shows the
// refusal there, not the colour of a widget under the pointer, and goes back to its wall when let go.
TEST_F(DoorBesideAPillar, ADoorDraggedIntoTheRoomShowsThatItCannotStandThereUntilItGoesBack)
{
    const WallPtr Host = Door->HostWall.lock();
    const float Position = Door->Position;
    const auto DrawnRefused = [&] {
        const LineProxyPtr Lines = Door->LineProxy.lock();
        const FLinearColor Refused = Style::Color("PlanError");
        return Lines && !Lines->Segments.empty() &&
               std::ranges::all_of(Lines->Segments, [&](const FLineProxyData& Line) { return Line.Color == Refused; });
    };
    const QPoint From = InPlan(Door->GetCenter());
    MoveTo(From - QPoint(3, 3));
    MoveTo(From);
    Step(2);
    ASSERT_FALSE(DrawnRefused()) << "at rest on its wall";
    Press();
    const QPoint To = InPlan((Min + Max) / 2.0);
    for (int Part = 1; Part <= 6; ++Part)
        MoveTo(From + (To - From) * Part / 6);
    Step(3);
    EXPECT_TRUE(Door->HostWall.expired()) << "it floats in the room";
    EXPECT_TRUE(Door->bError);
    EXPECT_TRUE(DrawnRefused()) << "in the colour of a refusal while it is over the room";
    Screenshot("PlanDoorRefusedInTheRoom");
    Release();
    Step(3);
    EXPECT_EQ(Door->HostWall.lock(), Host);
    EXPECT_FLOAT_EQ(Door->Position, Position);
    EXPECT_FALSE(DrawnRefused()) << "back on its wall";
}

TEST_F(DoorBesideAPillar, ADoorDroppedOnAPillarStandsBesideIt)
{
    Click(FindNamed("HomeBrushPillar"));
    ClickAlong({InPlan({Min.x + 110, Max.y - 40})});
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.size() == 1; }));
    const auto Pillar = std::static_pointer_cast<HomePartWidgetAlone>(Layer().AloneWidgets.front());
    Step(3);
    const FVector2D PillarAt = Pillar->Location;
    // Dragged onto the wall, the pillar leans on it.
    const QPoint Grab = InPlan(PillarAt);
    MoveTo(Grab - QPoint(3, 3));
    MoveTo(Grab);
    Step(2);
    Drag(Grab, InPlan({PillarAt.x, Max.y - 25}));
    Step(3);
    ASSERT_FALSE(Pillar->HostWall.expired()) << "the pillar leans on the bottom wall";
    double Low = 1e9, High = -1e9;
    for (const FVector2D& Corner : Pillar->Outline) {
        Low = std::min(Low, Corner.x);
        High = std::max(High, Corner.x);
    }
    DragDoorTo({(Low + High) / 2, Max.y});
    EXPECT_FALSE(Door->bError);
    EXPECT_GE(GapTo(Low, High), -0.5) << "the door does not stand on the pillar";
    Screenshot("PlanDoorBesideAPillar");
}

} // namespace

namespace {

// A pillar stood in the room, and a wall drawn through it afterwards, from the top wall to the bottom one: the pillar
// leans on no wall, and the new wall meets the bottom wall at a junction.
struct DoorAndAWallThroughAPillar : DoorBesideAPillar {
    void SetUp() override
    {
        DoorBesideAPillar::SetUp();
        X = Min.x + 190;
        Click(FindNamed("HomeBrushPillar"));
        ClickAlong({InPlan({X, (Min.y + Max.y) / 2})});
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.size() == 1; }));
        Pillar = std::static_pointer_cast<HomePartWidgetAlone>(Layer().AloneWidgets.front());
        Click(FindNamed("HomeBrushPoint"));
        ClickAlong({InPlan({X, Min.y}), InPlan({X, Max.y})});
        Click({1100, 650}, Qt::RightButton);
        Click({1100, 650}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return WallCount() == 7; }));
        Step(3);
        Partition = FRoom::At({X, (Min.y + Max.y) / 2});
        ASSERT_TRUE(Partition);
        ASSERT_NEAR(Pillar->Location.x, X, 1) << "the wall runs through the pillar";
    }

    // How far apart along the door's wall its opening and a shape that reaches into the wall's body, or touches its
    // faces, are; below zero where they overlap.
    double GapAlongHost(std::span<const FVector2D> Shape) const
    {
        const WallPtr Host = Door->HostWall.lock();
        double Low = 1e9, High = -1e9, Nearest = 1e9, Farthest = -1e9;
        for (const FVector2D& Corner : Shape) {
            const double Across = glm::dot(Corner - Host->FirstPoint->Location, Host->GetNormal());
            Nearest = std::min(Nearest, Across);
            Farthest = std::max(Farthest, Across);
            Low = std::min(Low, Host->GetProjectLength(Corner));
            High = std::max(High, Host->GetProjectLength(Corner));
        }
        const double Face = Host->WallWidth->Value + 1;
        if (Nearest > Face || Farthest < -Face)
            return 1e9;
        return std::max(Low - (Door->Position + Door->HalfLength), (Door->Position - Door->HalfLength) - High);
    }

    double X = 0;
    std::shared_ptr<HomePartWidgetAlone> Pillar;
    WallPtr Partition;
};

// Moved onto the new wall, or beside it, the door stands neither on the pillar that the wall was drawn through nor
// astride a junction, wherever it is let go.
TEST_F(DoorAndAWallThroughAPillar, ADoorMovedOntoTheWallStandsClearOfThePillarAndOfEveryJunction)
{
    const auto Corners = [](const WallPtr& Wall) {
        const std::span<const FVector> Outline = Wall->GetOutline();
        std::vector<FVector2D> Four;
        for (const FVector& Corner : Outline.first(std::min<std::size_t>(Outline.size(), 4)))
            Four.emplace_back(Corner);
        return Four;
    };
    const std::pair<const char*, FVector2D> Drops[] = {
        {"on the pillar", Pillar->Location},
        {"at the junction with the bottom wall", {X, Max.y - 20}},
        {"beside the junction, on the bottom wall", {X + 30, Max.y + 10}},
    };
    for (const auto& [Where, Drop] : Drops) {
        SCOPED_TRACE(Where);
        DragDoorTo(Drop);
        const WallPtr Host = Door->HostWall.lock();
        ASSERT_TRUE(Host);
        EXPECT_FALSE(Door->bError);
        EXPECT_GE(GapAlongHost(Pillar->Outline), -0.5) << "the door does not stand on the pillar";
        if (Drop == Pillar->Location)
            Screenshot("PlanDoorBesideAPillarInAWall");
        for (const PointPtr& End : {Host->FirstPoint, Host->SecondPoint})
            for (const WallPtr& Other : End->GetWalls())
                if (Other != Host)
                    EXPECT_GE(GapAlongHost(Corners(Other)), -0.5) << "nor astride a junction";
    }
    EXPECT_EQ(Door->HostWall.lock(), FRoom::At({X + 30, Max.y})) << "the last drop was on the bottom wall";
    Screenshot("PlanDoorClearOfAJunction");
}

} // namespace
