#include "Module/Canvas/CanvasTextWidget.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/AidedPoints/AidedPointsActor.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/Brush/RoomOperaState.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolGizmoState.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "Tests/Journeys/Harness/RoomGrid.h"
#include "ViewBase/CADToolbar/CADToolbar.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Home/HomePopups.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/ComboBoxWidget.h"
#include "ViewBase/Widget/NumberWidget.h"
#include "ViewBase/Widget/TextBoxWidget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QRegularExpression>
#include <QScreen>

#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

// A new user draws in the plan.
struct Plan : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    }

    // A box of the palette in the outline, standing at that place of the plan.
    AElementActor* NewBox(FVector2D At = FVector2D(0))
    {
        AElementActor* Box =
            UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
        EXPECT_TRUE(Box);
        if (!Box)
            return nullptr;
        UOutlineModule::Get()->RegisterActor(Box, "Box");
        AElementActor::OfferValue(*Box->LocationParam, FVector(At, 0));
        Box->LocationParam->FireValueCommit();
        Step(2);
        return Box;
    }

    // Presses on the element under the pointer at From, drags it a little way and breaks the drag off with Escape:
    // it moved while dragged and stands where it started after.
    void DragAndBreakOff(const AElementActor& Box, QPoint From)
    {
        const FVector Start = Box.LocationParam->Value;
        Press();
        for (int Each = 1; Each <= 4; ++Each) {
            MoveTo(From + QPoint(15 * Each, 10 * Each));
            Step();
        }
        ASSERT_FALSE(Math::IsNearlyEqual(Box.LocationParam->Value, Start)) << "the drag moved it";
        Tap(Qt::Key_Escape);
        Step(2);
        EXPECT_TRUE(Math::IsNearlyEqual(Box.LocationParam->Value, Start)) << "the drag is broken off";
    }

    // Clicks an element where it stands; true once the plan's frame holds it.
    [[nodiscard]] bool PickInPlan(const AElementActor& Element)
    {
        const QPoint At = InPlan(FVector2D(Element.GetActorLocation()));
        MoveTo(At);
        Click(At);
        return WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == &Element; });
    }
};

TEST_F(Plan, TheRoomBrushMakesFourMitredWallsAndANamedRoomThatUndoAndRedoTakeAndBringBack)
{
    Click(FindNamed("HomeBrushBox"));
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 3);
    ClickAlong({{700, 250}, {950, 480}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4 && RoomCount() == 1; }));
    for (const WallPtr& Wall : Layer().Walls)
        EXPECT_GE(Wall->GetOutline().size(), 5U) << "every wall has its mitred outline";
    const RoomPtr Room = Layer().Rooms.begin()->second;
    EXPECT_GT(Room->AreaSize, 0);
    EXPECT_TRUE(Room->HasLiveProxy());
    Screenshot("PlanRoom");

    // The focus key frames the whole storey when nothing is chosen.
    Click({1100, 650}, Qt::RightButton);
    AMainCharacter::Get()->SetActorLocation(FVector(-5000, 3000, AMainCharacter::Get()->GetActorLocation().z));
    Tap(Qt::Key_F);
    Step(2);
    FBox2D Walls;
    for (const WallPtr& Wall : Layer().Walls)
        Walls += FBox2D::Around(std::vector{Wall->FirstPoint->Location, Wall->SecondPoint->Location});
    EXPECT_NEAR(AMainCharacter::Get()->GetActorLocation().x, Walls.GetCenter().x, 30);
    EXPECT_NEAR(AMainCharacter::Get()->GetActorLocation().y, Walls.GetCenter().y, 30);
    Click(FindNamed("HomeBrushBox"));

    Click({900, 600}, Qt::RightButton);
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 0) << "the right button ends the brush";
    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 0 && RoomCount() == 0; }));
    UStackModule::Get()->Handle_Redo();
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4 && RoomCount() == 1; }));
}

// Of the two side lengths of a rectangle being drawn, the box that takes the keys is the one that looks it.
TEST_F(Plan, WhileARoomIsDrawnOnlyTheSideBoxThatTakesTheKeysLooksFocusedAndTabHandsThemOn)
{
    Click(FindNamed("HomeBrushBox"));
    ClickAlong({{700, 250}});
    MoveTo({850, 400});
    MoveTo({950, 480});
    Step(3);
    const auto Boxes = [&] {
        std::vector<UCanvasTextWidget*> Shown;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Box = Cast<UCanvasTextWidget>(Widget); Box && Box->isVisible())
                Shown.push_back(Box);
        return Shown;
    };
    // The one box with the keys, when exactly one looks as if it had them.
    const auto Lit = [&]() -> UCanvasTextWidget* {
        std::vector<UCanvasTextWidget*> Selected;
        std::ranges::copy_if(Boxes(), std::back_inserter(Selected),
                             [](const UCanvasTextWidget* Box) { return Box->hasSelectedText(); });
        return Selected.size() == 1 && Selected.front() == QApplication::focusWidget() ? Selected.front() : nullptr;
    };
    ASSERT_EQ(Boxes().size(), 2U);
    UCanvasTextWidget* First = Lit();
    ASSERT_TRUE(First);
    Screenshot("PlanRoomSides");
    Type("5000");
    EXPECT_EQ(First->text(), "5000") << "the typed length lands in the box that looks focused";
    // Backspace takes the digits back, down to the first.
    for (int Digit = 0; Digit < 4; ++Digit)
        Tap(Qt::Key_Backspace);
    EXPECT_EQ(First->text(), "");
    Type("3000");
    EXPECT_EQ(First->text(), "3000");

    Tap(Qt::Key_Tab);
    Step(2);
    UCanvasTextWidget* Second = Lit();
    ASSERT_TRUE(Second);
    EXPECT_NE(Second, First);
    // The box left keeps the typed length, and reads as the other lengths do.
    EXPECT_EQ(First->text(), "内侧:3000mm");
    Type("7");
    Tap(Qt::Key_Backspace);
    Tap(Qt::Key_Backspace);
    Type("2500");
    EXPECT_EQ(Second->text(), "2500");
    Tap(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([] { return RoomCount() == 1; }));
    const auto [Min, Max] = Bounds();
    EXPECT_LT(std::max(Max.x - Min.x, Max.y - Min.y), 400) << "sides of the typed lengths, not of 54 m";
}

// Whichever way a rectangle is dragged from its first corner, its four sides say which face they measure, and opposite
// sides read alike: the side beside a box shows the length that the box sets. Each room hands the keys first to the
// same side, whatever the last one was left with.
TEST_F(Plan, ARectanglesOppositeSidesReadAlikeAndEachRoomStartsWithTheSameBox)
{
    Click(FindNamed("HomeBrushBox"));
    const FRoomOperaState& Room = *UHomeModule::Get()->GetBrush().RoomState;
    // Four rooms apart, each dragged another way from its first corner.
    const std::pair<QPoint, QPoint> Drags[] = {
        {{450, 130}, {180, 120}}, {{1200, 130}, {-180, 120}}, {{1200, 690}, {-180, -120}}, {{450, 690}, {180, -120}}};
    for (const auto& [Start, Way] : Drags) {
        const std::string Case = std::to_string(Way.x()) + ", " + std::to_string(Way.y());
        ClickAlong({Start});
        MoveTo(Start + Way / 2);
        MoveTo(Start + Way);
        ASSERT_TRUE(WaitUntil([&] {
            return Room.PreviewWalls.size() == 4 && std::ranges::all_of(Room.PreviewWalls, [](const WallPtr& Side) {
                       return Side->GetLengthText() && Side->GetFirstFaceLength() > 0;
                   });
        }));
        Step(2);
        Screenshot(QString("PlanRoomSidesRead%1%2").arg(Way.x() > 0 ? "Right" : "Left", Way.y() > 0 ? "Down" : "Up"));
        const auto Shown = [&](int Side) { return Room.PreviewWalls[Side]->GetLengthText()->GetShownText(); };
        // Each box shows its label, its length and its unit whole.
        int Boxes = 0;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Box = Cast<UCanvasTextWidget>(Widget); Box && Box->isVisible()) {
                ++Boxes;
                EXPECT_TRUE(Box->text().startsWith("内侧:")) << Box->text().toStdString();
                EXPECT_LE(Box->fontMetrics().horizontalAdvance(Box->text()), Box->GetTextRoom())
                    << Box->text().toStdString() << ": " << Case;
            }
        EXPECT_EQ(Boxes, 2) << Case;
        // The sides from the first corner run along x and along y; the two that end at the moving corner along y
        // and along x.
        EXPECT_EQ(Shown(0), Shown(3)) << Case;
        EXPECT_EQ(Shown(1), Shown(2)) << Case;
        // The face towards the room: the side less a wall's thickness.
        const FVector2D Size = glm::abs(Room.PreviewWalls[2]->SecondPoint->Location - Room.Corner);
        const double Thickness = 2 * Room.PreviewWalls[0]->WallWidth->Value;
        const auto Millimetres = [&](int Side) {
            static const QRegularExpression Shape(R"(^内侧:(\d+)mm$)");
            const QRegularExpressionMatch Match = Shape.match(Shown(Side));
            return Match.hasMatch() ? Match.captured(1).toDouble() : -1.0;
        };
        EXPECT_NEAR(Millimetres(3), (Size.x - Thickness) * 10, 1) << Case;
        EXPECT_NEAR(Millimetres(2), (Size.y - Thickness) * 10, 1) << Case;

        const auto Keyed = [] {
            const auto* Box = Cast<UCanvasTextWidget>(QApplication::focusWidget());
            return Box ? Box->text() : QString();
        };
        EXPECT_EQ(Keyed(), Shown(2)) << "the side along y has the keys first: " << Case;
        // Tab, then the room is made by a click: the next one begins with the same side again.
        Tap(Qt::Key_Tab);
        Step(2);
        EXPECT_EQ(Keyed(), Shown(3)) << Case;
        const std::size_t Before = RoomCount();
        ClickAlong({Start + Way});
        ASSERT_TRUE(WaitUntil([&] { return RoomCount() == Before + 1; }));
    }
}

// The wheel zooms the plan by the same share at every scale, about the point under the pointer: each notch a quarter
// closer or farther, so that a whole home of some fifteen metres comes down to one room in about five. A step of so
// many cm had taken ninety notches out to the widest plan and a hundred back in to a room.
TEST_F(Plan, AFewNotchesOfTheWheelGoFromARoomToTheWidestPlanAndBackAboutThePointer)
{
    ASSERT_TRUE(DrawRooms({{{700, 300}, {950, 480}}}));
    const UCineCameraComponent& Camera = AMainCharacter::Get()->GetCamera();
    const QPoint Pointer = InPlan(glm::mix(Bounds().first, Bounds().second, FVector2D(0.3, 0.6)));
    MoveTo(Pointer);
    Step(2);
    const auto UnderPointer = [] { return FVector2D(UInputModule::Get()->DeprojectMouse()->Origin); };
    const FVector2D Pointed = UnderPointer();
    const auto Turn = [&](int Way, const std::function<bool()>& Done) {
        int Notches = 0;
        while (!Done() && Notches < 120) {
            const double Before = Camera.GetOrthoWidth();
            TurnWheel(Way);
            Step();
            ++Notches;
            const double Share = Way > 0 ? Before / Camera.GetOrthoWidth() : Camera.GetOrthoWidth() / Before;
            if (Camera.GetOrthoWidth() < 20'000)
                EXPECT_NEAR(Share, std::exp(0.25), 1e-3) << "notch " << Notches << " at " << Before << " cm";
            EXPECT_THAT(UnderPointer(), IsNear(Pointed, Camera.GetOrthoWidth() / Window().width()))
                << "the point under the pointer stays, notch " << Notches;
        }
        return Notches;
    };
    EXPECT_LE(Turn(-1, [&] { return Camera.GetOrthoWidth() >= 20'000; }), 12);
    Screenshot("PlanZoomedOut");
    const double RoomWidth = Bounds().second.x - Bounds().first.x;
    // From two hundred metres to a room of three, forty times closer.
    EXPECT_LE(Turn(1, [&] { return Camera.GetOrthoWidth() <= 1.5 * RoomWidth; }), 16);
    Screenshot("PlanZoomedIn");
}

// The storey's heights say their unit, and a height typed below the least is taken at the least with a message that
// says so, rather than silently.
TEST_F(Plan, TheStoreysHeightsShowTheirUnitAndAHeightBelowTheLeastSaysItWasRaised)
{
    ASSERT_TRUE(OpenStoreys());
    const auto Editor = [&](const QString& Title) {
        return Find<UParamValueFloatView>([&](UParamValueFloatView& Each) { return Each.GetTitleText() == Title; });
    };
    UParamValueFloatView* Height = Editor("层高");
    ASSERT_TRUE(Height && Editor("地板高度"));
    EXPECT_EQ(Height->NMBValue->GetShownText(), "2700");
    EXPECT_EQ(Height->NMBValue->GetUnit(), "mm");
    EXPECT_EQ(Editor("地板高度")->NMBValue->GetUnit(), "mm");
    Screenshot("plan-storey-units");

    ASSERT_TRUE(SetStoreyHeight("300"));
    const HomeLayer& Storey = *UHomeModule::Get()->LayerManager->GetLayer(UHomeModule::Get()->LayerManager->EditLevel);
    EXPECT_EQ(Storey.Height->Value, 100) << "centimetres: the least height";
    EXPECT_EQ(Height->NMBValue->GetShownText(), "1000");
    EXPECT_THAT(Toasts(), testing::Contains("300 mm 小于最小值，已改为 1000 mm"));
    Screenshot("plan-storey-raised");
    // It goes as the other hints go, with nothing more done.
    for (int Second = 0; Second < 7; ++Second)
        Advance(1);
    EXPECT_THAT(Toasts(), testing::Not(testing::Contains("300 mm 小于最小值，已改为 1000 mm")));
}

// Every change of the storeys is one undo step among those of the plan: Ctrl+Z after a new height takes the height
// back, not the room drawn before it, and a storey deleted with its room comes back with it.
TEST_F(Plan, EachChangeOfTheStoreysIsOneUndoStepAndTheEditBeforeItStays)
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    const auto Undo = [this](Qt::Key Key = Qt::Key_Z) {
        Click({1000, 650});
        Tap(Qt::CTRL | Key);
        Step(3);
    };
    const auto Height = [&](int Level) { return Layers.GetLayer(Level)->Height->Value; };
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 600}, Qt::RightButton);

    ASSERT_TRUE(SetStoreyHeight("3000"));
    ASSERT_EQ(Height(0), 300);
    Undo();
    EXPECT_EQ(Height(0), 270) << "the height goes back";
    EXPECT_EQ(WallCount(), 4U) << "and the room drawn before it stays";
    Undo();
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 0; })) << "the next undo takes the room";
    Undo(Qt::Key_Y);
    Undo(Qt::Key_Y);
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    EXPECT_EQ(Height(0), 300) << "redone in turn";

    // A storey added above, drawn in and deleted: undo brings it back with its room, and again takes it away.
    ASSERT_TRUE(AddStorey());
    Click({1000, 650});
    ASSERT_TRUE(DrawRooms({{{600, 250}, {700, 330}}}));
    Click({1000, 600}, Qt::RightButton);
    ASSERT_TRUE(OpenStoreys());
    Click(FindNamed("HomeLayerDelete"));
    ASSERT_TRUE(WaitUntil([&] { return Layers.Layers.size() == 1 && WallCount() == 4; }));
    Undo();
    ASSERT_TRUE(WaitUntil([&] { return Layers.Layers.size() == 2 && Layers.EditLevel == 1; }));
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 4 && RoomCount() == 1; })) << "the upper storey's own room";
    EXPECT_EQ(Height(0), 300);
    EXPECT_EQ(Layers.GetLayer(1)->GetGlobalHeight(), 300 + HomeLayer::Gap);
    Layers.SetEditLayer(0);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    EXPECT_GT(Layer().Rooms.begin()->second->AreaSize, 10e6) << "the ground floor kept its own room";
    Undo(Qt::Key_Y);
    ASSERT_TRUE(WaitUntil([&] { return Layers.Layers.size() == 1; })) << "deleted again";
    ASSERT_TRUE(OpenStoreys());
    EXPECT_EQ(Cast<UComboBoxWidget>(FindNamed("HomeLayerList"))->GetOptions().size(), 1U) << "the list follows";
}

// Editing another storey lets the plan's steps go. Ctrl+Z then passes over them to the step before, here a new height,
// rather than spending the press on nothing, and the undo button is greyed once no step is left to take back.
TEST_F(Plan, UndoAfterAStoreyIsAddedPassesOverThePlanStepsItLetGo)
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    const auto Undo = [this] {
        Click({1000, 650});
        Tap(Qt::CTRL | Qt::Key_Z);
        Step(3);
    };
    const auto UndoOffered = [this] { return !FindNamed<UButtonBaseWidget>("MainUndo")->bDisabled; };
    ASSERT_TRUE(SetStoreyHeight("3000"));
    ASSERT_EQ(Layers.GetLayer(0)->Height->Value, 300);
    Click({1000, 650});
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 600}, Qt::RightButton);
    ASSERT_TRUE(AddStorey());

    Undo();
    ASSERT_TRUE(WaitUntil([&] { return Layers.Layers.size() == 1 && Layers.EditLevel == 0; })) << "the storey goes";
    Undo();
    EXPECT_EQ(Layers.GetLayer(0)->Height->Value, 270) << "the press goes to the height, past the room's step";
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 4; })) << "the room, no longer a step, stays";
    EXPECT_FALSE(UndoOffered()) << "nothing is left to take back";
    Undo();
    EXPECT_EQ(WallCount(), 4U);
    EXPECT_EQ(Layers.GetLayer(0)->Height->Value, 270);

    // Redo brings the height and the storey again, passing over the room's step the other way.
    for (int Press = 0; Press < 2; ++Press) {
        Click({1000, 650});
        Tap(Qt::CTRL | Qt::Key_Y);
        Step(3);
    }
    EXPECT_TRUE(WaitUntil([&] { return Layers.Layers.size() == 2; }));
    EXPECT_EQ(Layers.GetLayer(0)->Height->Value, 300);
    EXPECT_TRUE(UndoOffered());
}

// Ctrl+Z while the length box has the keys takes back the last point of the wall being drawn, as it does while the
// plan has them, and Ctrl+Y brings it again.
TEST_F(Plan, UndoTypedIntoTheLengthBoxWhileAWallIsDrawnTakesBackItsLastPoint)
{
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{600, 300}, {900, 300}, {900, 500}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 2; }));
    MoveTo({700, 500});
    Step(3);
    auto* Box = Cast<UCanvasTextWidget>(QApplication::focusWidget());
    for (QWidget* Widget : Window().findChildren<QWidget*>())
        if (auto* Shown = Cast<UCanvasTextWidget>(Widget); !Box && Shown && Shown->isVisible())
            Click(Box = Shown);
    ASSERT_TRUE(Box && Box->hasFocus()) << "the length box has the keys";
    Type("15");
    Tap(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 1; })) << "the last point is taken back";
    Tap(Qt::CTRL | Qt::Key_Y);
    EXPECT_TRUE(WaitUntil([] { return WallCount() == 2; }));
}

TEST_F(Plan, WallsAreDrawnAsAChainAndASecondClickOnTheSameSpotMakesNoWall)
{
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{600, 300}, {900, 300}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 1; }));
    // On the same spot: no wall without length.
    Click({900, 300});
    ClickAlong({{900, 500}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 2; }));
    for (const WallPtr& Wall : Layer().Walls)
        EXPECT_GT(Wall->GetChordLength(), 1);
    const WallPtr& First = Layer().Walls[0];
    const WallPtr& Second = Layer().Walls[1];
    EXPECT_EQ(First->SecondPoint, Second->FirstPoint) << "the chain shares its points";
    Tap(Qt::Key_Escape);
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 0);
    Step(2);
    EXPECT_EQ(WallCount(), 2U) << "Escape takes only the preview";
}

TEST_F(Plan, AClickOnTheLitWallTileStartsAFreshWallRatherThanEndingTheBrush)
{
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{600, 300}, {900, 300}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 1; }));
    Click(FindNamed("HomeBrushPoint"));
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 1);
    EXPECT_TRUE(Cast<UButtonBaseWidget>(FindNamed("HomeBrushPoint"))->bSelected);
    ClickAlong({{600, 500}, {900, 500}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 2; }));
    EXPECT_NE(Layer().Walls[1]->FirstPoint, Layer().Walls[0]->SecondPoint) << "the chain was not carried on";
    EXPECT_NEAR(Layer().Walls[1]->GetDirection().y, 0, 0.05) << "the new wall runs along its two clicks";
}

// The bar's button turns drawing along the inside line on and off, and shows which; the space key leaves it.
TEST_F(Plan, InsideLineDrawingIsSwitchedByTheBarsButtonAndTheSpaceKeyLeavesItAsItIs)
{
    const auto* Button = Cast<UButtonBaseWidget>(FindNamed("HomeInsideDraw"));
    ASSERT_TRUE(Button);
    ASSERT_FALSE(UHomeModule::Get()->bInsideDraw);
    Tap(Qt::Key_Space);
    Step(2);
    EXPECT_FALSE(UHomeModule::Get()->bInsideDraw);
    for (const bool bInside : {true, false}) {
        Click(Button);
        Step(2);
        EXPECT_EQ(UHomeModule::Get()->bInsideDraw, bInside);
        EXPECT_EQ(Button->bSelected, bInside);
        Tap(Qt::Key_Space);
        Step(2);
        EXPECT_EQ(UHomeModule::Get()->bInsideDraw, bInside) << "the key does not switch it";
    }
    Click(FindNamed("HomeBrushPoint"));
    Tap(Qt::Key_Space);
    ClickAlong({{600, 300}, {900, 300}});
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 1; }));
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 1) << "the key leaves the brush in hand";
    EXPECT_FALSE(UHomeModule::Get()->bInsideDraw);
}

} // namespace

namespace {

TEST_F(Plan, ARoomWithADoorAndAWindowStandsInThreeDimensions)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    Click(FindNamed("HomeBrushDoor"));
    ClickAlong({{830, 482}});
    Click(FindNamed("HomeBrushWindow"));
    ClickAlong({{949, 370}});
    Click({1000, 600}, Qt::RightButton);
    std::size_t Widgets = 0;
    for (const WallPtr& Wall : Layer().Walls)
        Widgets += Wall->Widgets.size();
    EXPECT_EQ(Widgets, 2U);
    Screenshot("PlanRoomWithOpenings");
    const RoomPtr Room = Layer().Rooms.begin()->second;
    const Geometry::PolygonWithHoles Shape = Room->Shape;
    const FVector2D Middle = Room->LabelLocation;
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    // The designer stands in the room, at eye height, and looks across its middle.
    const AMainCharacter& Me = *AMainCharacter::Get();
    const FVector Eye = Me.GetActorLocation();
    EXPECT_TRUE(Shape.Contains(FVector2D(Eye)));
    EXPECT_GT(glm::distance(FVector2D(Eye), Middle), 50);
    EXPECT_NEAR(Eye.z, Me.HomeBackSceneHeight, 1e-3);
    const FVector Ahead = Me.GetControlRotation().GetForwardVector();
    EXPECT_GT(glm::dot(glm::normalize(FVector2D(Ahead)), glm::normalize(Middle - FVector2D(Eye))), 0.99);
    // Four walls, a floor and a ceiling.
    EXPECT_GE(UHomeModule::Get()->LayerManager->ElementActors.size(), 6U);

    // A fresh solution dresses the floor in tiles and the walls and ceiling in white paint, not all in one grey.
    const auto FirstLook = [](bool bFloor) -> const UMaterialInterface* {
        for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors) {
            const auto* Actor = dynamic_cast<const AElementMeshActor*>(Weak.Get());
            if (Actor && Actor->Tags.contains("HomeFloor") == bFloor && Actor->MeshComponent->GetNumMaterials() > 0)
                return Actor->MeshComponent->GetMaterial(0).get();
        }
        return nullptr;
    };
    const auto* const Plain = UElementModule::Get()->HomeDefaultMaterial.get();
    ASSERT_TRUE(WaitUntil([&] {
        const UMaterialInterface* Floor = FirstLook(true);
        const UMaterialInterface* Wall = FirstLook(false);
        return Floor && Wall && Floor != Plain && Wall != Plain;
    }));
    EXPECT_TRUE(FirstLook(true)->GetModel().BaseColorTexture) << "the floor is tiled";
    EXPECT_FALSE(FirstLook(false)->GetModel().BaseColorTexture) << "the walls are painted";
    Screenshot("SceneRoomWithOpenings");
}

} // namespace

namespace {

TEST_F(Plan, AWindowsGripWidensItAndDeleteAndUndoTakeAndBringItBack)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushWindow"));
    ClickAlong({{830, 251}});
    Click({1000, 600}, Qt::RightButton);
    const auto Window = [] {
        for (const WallPtr& Wall : Layer().Walls)
            if (!Wall->Widgets.empty())
                return Wall->Widgets.front();
        return std::shared_ptr<HomePartWidgetWall>();
    };
    ASSERT_TRUE(Window());
    const float Before = Window()->HalfLength;
    ClickAlong({{830, 251}});
    AAidedPointsActor& Grips = *UHomeModule::Get()->GetAidedPointsActor();
    ASSERT_EQ(Grips.GetGripCount(), 2) << "the selected window offers its two grips";
    const FVector Grip = Grips.GetAidedPointCOM(1)->GetComponentLocation();
    ASSERT_TRUE(UInputModule::Get()->GetController()->ProjectWorldToScreen(Grip));
    const QPoint From = OnScreen(Grip);
    Drag(From, From + QPoint(40, 0));
    ASSERT_TRUE(WaitUntil([&] { return !Grips.IsDragging(); }));
    EXPECT_GT(Window()->HalfLength, Before + 5) << "the window is wider";
    Screenshot("PlanWindowWidened");

    ClickAlong({{830, 251}});
    Tap(Qt::Key_Delete);
    ASSERT_TRUE(WaitUntil([&] { return !Window(); }));
    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(WaitUntil([&] { return Window() != nullptr; }));
}

} // namespace

namespace {

TEST_F(Plan, AnEndDroppedOnAWallSplitsItAndBothPiecesKeepItsThickness)
{
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{600, 300}, {900, 300}});
    Click({1000, 600}, Qt::RightButton);
    ClickAlong({{750, 500}});
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{750, 500}, {750, 400}});
    Click({1000, 600}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 2; }));
    const WallPtr Target = Layer().Walls[0];
    Target->WallWidth->SetValue(20);
    const PointPtr Free = Layer().Walls[1]->SecondPoint;
    MoveTo(InPlan(Free->Location));
    Step(2);
    Drag(InPlan(Free->Location), InPlan(Target->GetMiddle()));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 3; }));
    int Thick = 0;
    for (const WallPtr& Wall : Layer().Walls)
        Thick += Wall->WallWidth->Value == 20;
    EXPECT_EQ(Thick, 2) << "both pieces of the split wall";
}

} // namespace

namespace {

TEST_F(Plan, AWallAcrossARoomSplitsItInTwoAndAnArcIsAnUndoStepOfItsOwn)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushPoint"));
    // From the top wall to the bottom one: both are split and the mode ends.
    ClickAlong({{820, 251}, {820, 479}});
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 0);
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 2; }));
    EXPECT_EQ(WallCount(), 7U);
    Screenshot("PlanRoomSplit");

    Click(FindNamed("HomeBrushArc"));
    ClickAlong({{700, 480}, {950, 480}});
    ASSERT_TRUE(
        WaitUntil([] { return std::ranges::any_of(Layer().Walls, [](const WallPtr& Wall) { return Wall->bArc; }); }));
    // The arc waits for the next edit to become a step; undo runs that step first.
    Step(2);
    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 7U; }));
    EXPECT_EQ(RoomCount(), 2U) << "only the arc went";
}

// The bar of a window by the top of the plan goes below it, whole and clear of the plan's own bar; lower down it
// stands above its window.
TEST_F(Plan, TheBarOfAWindowByTheTopOfThePlanGoesBelowItAndStaysWhole)
{
    ASSERT_TRUE(DrawRooms({{{600, 70}, {1000, 400}}}));
    const auto* Bar = Find<UCADToolbarContainer>();
    const QWidget* PlanBar = FindNamed("HomeSpeed")->parentWidget();
    ASSERT_TRUE(Bar && PlanBar);
    const auto OnScreen = [](const QWidget* Widget) {
        return QRect(Widget->mapToGlobal(QPoint(0, 0)), Widget->size());
    };
    const auto [Low, High] = Bounds();
    for (const double Y : {Low.y, High.y}) {
        const QPoint Spot = InPlan({Low.x + (High.x - Low.x) * 0.2, Y});
        const bool bTop = Spot.y() < 100;
        Click(FindNamed("HomeBrushWindow"));
        MoveTo(Spot + QPoint(0, 10));
        MoveTo(Spot);
        Click(Spot);
        Click({1100, 650}, Qt::RightButton);
        ClickInScene(Spot);
        ASSERT_TRUE(WaitUntil([&] { return !Bar->GetEntries().empty(); })) << bTop;
        const QRect Shown = OnScreen(FindNamed("CADMove")).united(OnScreen(FindNamed("CADDelete")));
        EXPECT_TRUE(OnScreen(Bar).contains(Shown)) << bTop;
        EXPECT_FALSE(Shown.intersects(OnScreen(PlanBar))) << bTop;
        const int Middle = Window().mapToGlobal(Spot).y();
        EXPECT_EQ(Shown.top() > Middle, bTop) << "below a window by the top, above one lower down";
    }
}

TEST_F(Plan, TheBarBesideADoorMirrorsItAndGoesWithThePlan)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushDoor"));
    ClickAlong({{830, 482}});
    Click({1000, 600}, Qt::RightButton);
    ClickAlong({{830, 482}});
    const auto IsShown = [this](const char* Name) {
        const QWidget* Button = FindNamed(Name);
        return Button && Button->isVisibleTo(Button->window());
    };
    ASSERT_TRUE(WaitUntil([&] { return IsShown("CADDetail"); }));
    EXPECT_TRUE(IsShown("CADMirror"));
    EXPECT_TRUE(IsShown("CADInverse"));
    EXPECT_TRUE(IsShown("CADDelete"));
    EXPECT_FALSE(IsShown("CADAllowAdsorb"));
    std::shared_ptr<HomePartWidgetWall> Door;
    for (const WallPtr& Wall : Layer().Walls)
        if (!Wall->Widgets.empty())
            Door = Wall->Widgets.front();
    ASSERT_TRUE(Door);
    const bool bMirrored = Door->bMirrorFlag;
    Click(FindNamed("CADMirror"));
    EXPECT_NE(Door->bMirrorFlag, bMirrored);
    Click(FindNamed("CADDetail"));
    EXPECT_TRUE(UBaseMainView::Get()->IsPageShow(EViewPageType::HomeProperty));
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    EXPECT_FALSE(FindNamed("CADDetail")) << "the bar is a thing of the plan";
}

// A door's bar has more entries than a wall's; chosen after a wall, it grows to hold them all, each whole and apart.
TEST_F(Plan, TheBarOfADoorChosenAfterAWallShowsEveryEntryWhole)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushDoor"));
    ClickAlong({{830, 482}});
    Click({1000, 600}, Qt::RightButton);
    const auto* Bar = Find<UCADToolbarContainer>();
    ASSERT_TRUE(Bar);
    ClickInScene({701, 365});
    ASSERT_TRUE(WaitUntil([&] { return Bar->GetEntries().size() == 2; })) << "a wall's bar";
    ClickInScene({830, 482});
    ASSERT_TRUE(WaitUntil([&] { return Bar->GetEntries().size() == 4; })) << "a door's bar";
    Step(3);
    const auto OnScreen = [](const QWidget* Widget) {
        return QRect(Widget->mapToGlobal(QPoint(0, 0)), Widget->size());
    };
    std::vector<QRect> Shown;
    for (const ECADToolbarOperaType Type : Bar->GetEntries()) {
        const UButtonBaseWidget* Button = Bar->FindEntry(Type);
        EXPECT_GE(Button->width(), Button->sizeHint().width()) << EnumName(Type).toStdString();
        for (const QWidget* Inner = Button; Inner->parentWidget() != Bar; Inner = Inner->parentWidget())
            EXPECT_TRUE(OnScreen(Inner->parentWidget()).contains(OnScreen(Inner))) << EnumName(Type).toStdString();
        for (const QRect& Other : Shown)
            EXPECT_FALSE(Other.intersects(OnScreen(Button))) << EnumName(Type).toStdString();
        Shown.push_back(OnScreen(Button));
    }
}

TEST_F(Plan, EachStoreyShowsItsOwnWallsAndItsOwnAreaOverAGuideOfTheOneBelow)
{
    const auto GuideLines = [] { return Layer().LowerGuide ? Layer().LowerGuide->Segments.size() : 0; };
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 600}, Qt::RightButton);
    EXPECT_EQ(GuideLines(), 0U) << "nothing lies under the ground floor";
    ASSERT_TRUE(OpenStoreys());
    const QString GroundArea = Cast<UTextBlock>(FindNamed("HomeLayerUseArea"))->GetText();
    EXPECT_NE(GroundArea, "0");
    ASSERT_TRUE(AddStorey());
    EXPECT_EQ(WallCount(), 0U);
    EXPECT_EQ(Cast<UTextBlock>(FindNamed("HomeLayerUseArea"))->GetText(), "0");
    EXPECT_TRUE(UStackModule::Get()->IsNeedSave()) << "a new storey is a change to save";
    // The four walls below are outlined together: their outside and their inside.
    EXPECT_EQ(GuideLines(), 8U);
    Click({1000, 650});
    ASSERT_TRUE(DrawRooms({{{600, 250}, {700, 330}}}));
    Click({1000, 600}, Qt::RightButton);
    UHomeModule::Get()->LayerManager->SetEditLayer(0);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4 && RoomCount() == 1; }));
    EXPECT_GT(Layer().Rooms.begin()->second->AreaSize, 10e6) << "the ground floor's own room";

    // The design work builds the 3D home again, which the switches of storeys have dropped, and shows the ground
    // floor's walls of it.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Design));
    const auto Walls = [](bool bShown) {
        return std::ranges::count_if(UHomeModule::Get()->LayerManager->ElementActors, [&](const auto& Each) {
            const AElementActor* Actor = Each.second.Get();
            return Actor && Actor->Tags.contains("HomeWall") && Actor->IsHidden() != bShown;
        });
    };
    ASSERT_TRUE(WaitUntil([&] { return Walls(true) + Walls(false) == 8; }));
    EXPECT_EQ(Walls(true), 4);
}

// Where walls meet, their outlines share an edge: the guide draws the walls' outline once, without those joints.
TEST_F(Plan, TheGuideOfTheStoreyBelowDrawsEachEdgeOnceWhereTwoRoomsMeet)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{820, 251}, {820, 479}});
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 2; }));
    ASSERT_TRUE(AddStorey());
    ASSERT_TRUE(Layer().LowerGuide);
    const std::vector<FLineProxyData>& Lines = Layer().LowerGuide->Segments;
    // The outside of the walls and the inside of each room: four sides each.
    EXPECT_EQ(Lines.size(), 12U);
    for (std::size_t First = 0; First < Lines.size(); ++First)
        for (std::size_t Second = First + 1; Second < Lines.size(); ++Second) {
            const FLineProxyData& A = Lines[First];
            const FLineProxyData& B = Lines[Second];
            const FVector2D Along = glm::normalize(A.End - A.Start);
            const bool bOnOneLine = std::abs(Math::Cross(Along, B.Start - A.Start)) < 0.1 &&
                                    std::abs(Math::Cross(Along, B.End - A.Start)) < 0.1;
            if (!bOnOneLine)
                continue;
            const auto [BFrom, BTo] = std::minmax(glm::dot(Along, B.Start - A.Start), glm::dot(Along, B.End - A.Start));
            const double Shared = std::min(glm::distance(A.Start, A.End), BTo) - std::max(0.0, BFrom);
            EXPECT_LT(Shared, 0.1) << "guide lines " << First << " and " << Second << " are drawn over each other";
        }
    Screenshot("PlanGuideOfTwoRooms");
}

} // namespace

namespace {

TEST_F(Plan, AnElementDraggedInThePlanMovesAndTheMoveIsOneUndoStep)
{
    AElementActor* Box =
        UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
    ASSERT_TRUE(Box);
    UOutlineModule::Get()->RegisterActor(Box, "Box");
    Box->bAllowAdsorb = false;
    AElementActor::OfferValue(*Box->LocationParam, FVector(0, 0, 0));
    Box->LocationParam->FireValueCommit();
    Step(2);
    const FVector Before = Box->GetActorLocation();
    const QPoint From = InPlan(FVector2D(Before));
    MoveTo(From);
    Step(2);
    Drag(From, From + QPoint(60, 30));
    Step(2);
    const FVector After = Box->GetActorLocation();
    EXPECT_GT(glm::distance(FVector2D(After), FVector2D(Before)), 20) << "the element follows the pointer";
    EXPECT_NEAR(After.z, Before.z, 1e-6);
    AOrthoScaleBoundBox& Frame = *UHomeModule::Get()->GetScaleBox();
    ASSERT_EQ(Frame.GetBindActor(), Box) << "the dragged element is framed";
    EXPECT_TRUE(UStackModule::Get()->CanUndo());
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_LT(glm::distance(Box->GetActorLocation(), Before), 1e-3);
    EXPECT_EQ(Frame.GetBindActor(), nullptr) << "the frame of the old place lets the element go";

    MoveTo(From);
    Step(2);
    Click(From);
    ASSERT_TRUE(WaitUntil([&] { return Frame.GetBindActor() == Box; }));
    Tap(Qt::CTRL | Qt::Key_Y);
    Step(2);
    EXPECT_GT(glm::distance(FVector2D(Box->GetActorLocation()), FVector2D(Before)), 20) << "redone";
    EXPECT_EQ(Frame.GetBindActor(), nullptr) << "and let go again";
}

bool IsInScrollArea(const QWidget& Widget)
{
    for (const QWidget* Each = Widget.parentWidget(); Each; Each = Each->parentWidget())
        if (Cast<QAbstractScrollArea>(Each))
            return true;
    return false;
}

// The pages at the side scroll, so that none of them stretches the window: it keeps its size, its smallest size stays
// within a screen of 1366 by 768 whatever was opened, and the end of each page can be scrolled into sight.
TEST_F(Plan, PagesOpenedAtTheSideLeaveTheWindowsSizeAloneAndScroll)
{
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    const QSize Before = Window().size();
    for (const QString Button : {"MainLibrary", "LibraryMaterial", "MainRender", "MainBaseElement", "MainPhoto"}) {
        Click(FindNamed(Button));
        Step(3);
        EXPECT_EQ(Window().size(), Before) << Button.toStdString();
        EXPECT_LE(Window().minimumWidth(), 1366) << Button.toStdString();
        EXPECT_LE(Window().minimumHeight(), 768 - 48) << Button.toStdString() << ", beside a title bar and a task bar";
    }
    Screenshot("plan-side-page-scrolls");
    // The render page's last control lies below the window's bottom until it is scrolled to.
    Click(FindNamed("MainRender"));
    Step(3);
    const auto* Page = Main().FindPage(EViewPageType::Render);
    ASSERT_TRUE(Page);
    std::vector<UNumberWidget*> Numbers;
    for (QWidget* Widget : Page->findChildren<QWidget*>())
        if (auto* Number = Cast<UNumberWidget>(Widget); Number && Number->isVisible())
            Numbers.push_back(Number);
    ASSERT_FALSE(Numbers.empty());
    UNumberWidget* Last = *std::ranges::max_element(
        Numbers, {}, [](const QWidget* Widget) { return Widget->mapTo(Widget->window(), QPoint()).y(); });
    ScrollIntoView(Last);
    Step(2);
    const QRect Shown(Last->mapToGlobal(QPoint()), Last->size());
    const QRect Screen = Window().screen()->availableGeometry();
    EXPECT_TRUE(Window().geometry().contains(Shown)) << Shown.y() << " in " << Window().height();
    EXPECT_TRUE(Screen.contains(Shown)) << Shown.y() << " on a screen of " << Screen.height();
    EXPECT_EQ(Last->visibleRegion(), QRegion(Last->rect()));
}

// At the smallest size that the window takes, every word and button of the bars and of the pages at the side reads
// whole, and that size is no larger than the smallest screen the interface is made for.
TEST_F(Plan, AtTheSmallestSizeTheBarsAndThePagesAtTheSideReadWhole)
{
    const auto Cut = [&] {
        QStringList Names;
        for (QWidget* Widget : Window().findChildren<QWidget*>()) {
            const auto* Text = Cast<UTextBlock>(Widget);
            if (!Widget->isVisible() || !(Text || Cast<UButtonBaseWidget>(Widget)))
                continue;
            const QSize Wanted = Widget->sizeHint();
            // What a list or a page scrolls out of sight is there to be scrolled to.
            const bool bScrolled = Widget->visibleRegion() != QRegion(Widget->rect()) && IsInScrollArea(*Widget);
            if (Widget->width() < Wanted.width() || Widget->height() < Wanted.height() ||
                (Widget->visibleRegion() != QRegion(Widget->rect()) && !bScrolled))
                Names << (Text ? Text->GetText() : Widget->objectName());
        }
        return Names;
    };
    // The drawing tools are open in the plan from the start.
    for (const QString Page : {"", "MainLibrary"}) {
        if (!Page.isEmpty())
            Click(FindNamed(Page));
        Window().resize(800, 500);
        Step(3);
        Screenshot("plan-smallest-window" + Page);
        EXPECT_THAT(Cut(), testing::IsEmpty()) << Window().width() << " x " << Window().height();
        EXPECT_LE(Window().width(), 1280);
        EXPECT_LE(Window().height(), 720);
    }
}

TEST_F(Plan, TheVisibilityPopupHidesAKindOfElementAndShowsWhatItHid)
{
    AElementActor* Box = NewBox();
    ASSERT_TRUE(Box);
    Click(FindNamed("MainHomeShow"));
    const auto* Popup = Find<UHomeShowView>();
    ASSERT_TRUE(Popup);
    Screenshot("plan-visibility-popup");
    const auto Boxes = std::ranges::count_if(Popup->findChildren<QWidget*>(),
                                             [](QWidget* Each) { return Cast<UCheckTextWidget>(Each); });
    EXPECT_EQ(Boxes, std::ranges::count_if(Popup->TypeNameMap, [](auto& Kind) { return !Kind.second.IsEmpty(); }));
    EXPECT_EQ(Popup->height(), 25 * Boxes + 20);
    const auto Sketches = [&] {
        return Find<UCheckTextWidget>([](UCheckTextWidget& Check) { return Check.NameText.ToString() == "基础模型"; });
    };
    ASSERT_TRUE(Sketches() && Sketches()->IsChecked());

    Click(Sketches());
    EXPECT_TRUE(Box->bTypeHidden);
    Tap(Qt::Key_Escape);
    Click(FindNamed("MainHomeShow"));
    ASSERT_TRUE(Sketches());
    EXPECT_FALSE(Sketches()->IsChecked());
    Click(Sketches());
    EXPECT_FALSE(Box->bTypeHidden);
    EXPECT_TRUE(Sketches()->IsChecked());
}

TEST_F(Plan, AnElementThatSnapsBacksOntoTheNearestWallAndGoesIntoItsCorner)
{
    // A corner: one wall along the top, one down the right.
    Click(FindNamed("HomeBrushPoint"));
    ClickAlong({{500, 300}, {900, 300}, {900, 700}});
    Click({1000, 600}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 2; }));
    WallPtr Top = Layer().Walls[0];
    WallPtr Right = Layer().Walls[1];
    if (std::abs(Top->GetDirection().y) > std::abs(Top->GetDirection().x))
        std::swap(Top, Right);
    const double TopY = Top->FirstPoint->Location.y;
    const double RightX = Right->FirstPoint->Location.x;
    const double TopFace = TopY + Top->WallWidth->Value;
    const double RightFace = RightX - Right->WallWidth->Value;

    AElementActor* Box =
        UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
    ASSERT_TRUE(Box);
    UOutlineModule::Get()->RegisterActor(Box, "Box");
    ASSERT_TRUE(Box->bAllowAdsorb);
    const FVector2D Start(RightX - 250, TopY + 200);
    AElementActor::OfferValue(*Box->LocationParam, FVector(Start, 0));
    Box->LocationParam->FireValueCommit();
    Step(2);
    const FVector2D Size(Box->GetActorBounds().GetSize());
    AElementActor::OfferValue(*Box->RotateParam, FVector(0, 0, 37));
    Box->RotateParam->FireValueCommit();
    Step(2);

    // Near the top wall it turns square to it and its back lies on the wall's face, wherever the pointer is.
    const QPoint From = InPlan(FVector2D(Box->GetActorBounds().GetCenter()));
    MoveTo(From);
    Step(2);
    Drag(From, InPlan({Start.x, TopY + 40}));
    Step(2);
    FBox Bounds = Box->GetActorBounds();
    EXPECT_NEAR(Math::ClampAxis(Box->RotateParam->Value.z), 0, 1e-3);
    EXPECT_NEAR(Bounds.Min.y, TopFace, 0.5) << "its back is on the wall";
    EXPECT_NEAR(Bounds.GetSize().x, Size.x, 1) << "turned square, not tilted";
    EXPECT_LT(Bounds.Max.x, RightFace - 40) << "far from the corner it stays where it was dragged";
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_LT(glm::distance(FVector2D(Box->GetActorLocation()), Start), 1e-3) << "the snapped move is one undo step";
    EXPECT_NEAR(Box->RotateParam->Value.z, 37, 1e-3);

    // Dragged along it towards the right wall, it stops flush in the corner.
    const QPoint Again = InPlan(FVector2D(Box->GetActorBounds().GetCenter()));
    MoveTo(Again);
    Step(2);
    Drag(Again, InPlan({RightFace - Size.x / 2 - 20, TopY + 40}));
    Step(2);
    Bounds = Box->GetActorBounds();
    EXPECT_NEAR(Bounds.Min.y, TopFace, 0.5);
    EXPECT_NEAR(Bounds.Max.x, RightFace, 0.5) << "its side is on the right wall";
}

} // namespace

namespace {

// The gizmo's ring in the plan, as drawn.
int RingRadiusOnScreen()
{
    return 105;
}

// Clockwise on the screen from the top of the ring. The ring is caught in its quarter up and to the right.
QPoint OnRingAt(QPoint Centre, double Degrees)
{
    const double Radians = glm::radians(Degrees);
    return Centre + QPoint(static_cast<int>(std::lround(RingRadiusOnScreen() * std::sin(Radians))),
                           static_cast<int>(std::lround(-RingRadiusOnScreen() * std::cos(Radians))));
}

// Where a turn is taken hold of, within the quarter that answers.
constexpr double RingHold = 30;

TEST_F(Plan, APickedElementIsFramedItsHandleStretchesItAndTheBarServesIt)
{
    AElementActor* Box = NewBox();
    ASSERT_TRUE(Box);
    ASSERT_TRUE(PickInPlan(*Box));
    AOrthoScaleBoundBox& Frame = *UHomeModule::Get()->GetScaleBox();
    const auto* Bar = Find<UCADToolbarContainer>();
    ASSERT_TRUE(Bar);
    using enum ECADToolbarOperaType;
    EXPECT_THAT(Bar->GetEntries(), testing::ElementsAre(Detail, Mirror, Inverse, AllowAdsorb, Delete));
    Screenshot("PlanElementFramed");

    // The right edge goes 40 pixels further right; the left edge stays.
    const double Width = Box->GetActorBounds().GetSize().y;
    const double Left = Box->GetActorBounds().Min.y;
    const QPoint Handle = InPlan(FVector2D(Frame.GetHandleLocation(AOrthoScaleBoundBox::EHandle::MiddleRight)));
    MoveTo(Handle);
    Step(2);
    const QPoint Outward =
        InPlan(FVector2D(Frame.GetHandleLocation(AOrthoScaleBoundBox::EHandle::MiddleRight)) + FVector2D(0, 50)) -
        Handle;
    Drag(Handle, Handle + Outward);
    ASSERT_TRUE(WaitUntil([&] { return !Frame.IsDragging(); }));
    EXPECT_GT(Box->GetActorBounds().GetSize().y, Width + 20) << "the element is wider";
    EXPECT_NEAR(Box->GetActorBounds().Min.y, Left, 2) << "its left side stays";
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_NEAR(Box->GetActorBounds().GetSize().y, Width, 1e-3) << "the stretch is one undo step";
    EXPECT_EQ(Frame.GetBindActor(), nullptr) << "the frame of the stretched size lets the element go";
    ASSERT_TRUE(PickInPlan(*Box));

    // The ring round the frame turns the element, and stops on a right angle near one.
    const QPoint Centre = InPlan(FVector2D(Frame.GetCentre()));
    const QPoint OnRing = OnRingAt(Centre, RingHold);
    MoveTo(OnRing);
    Step(2);
    Drag(OnRing, OnRingAt(Centre, RingHold + 88));
    Step(2);
    const double Yaw = Math::ClampAxis(Box->RotateParam->Value.z);
    EXPECT_TRUE(std::abs(Yaw - 90) < 1e-3 || std::abs(Yaw - 270) < 1e-3) << Yaw;
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_NEAR(Box->RotateParam->Value.z, 0, 1e-3) << "the turn is one undo step";
    ASSERT_TRUE(PickInPlan(*Box));

    // The bar goes where its handle takes it.
    const QWidget* Grip = FindNamed("CADMove");
    ASSERT_TRUE(Grip);
    const QPoint BarBefore = Bar->GetBarPosition();
    Drag(CentreOf(Grip), CentreOf(Grip) + QPoint(-120, 60));
    EXPECT_EQ(Bar->GetBarPosition(), BarBefore + QPoint(-120, 60));

    // Mirrored about its own place, and back, each press one undo step.
    const FVector Middle = Box->GetActorBounds().GetCenter();
    Click(FindNamed("CADMirror"));
    Step(2);
    EXPECT_EQ(Box->ScaleParam->Value.x, -1);
    EXPECT_TRUE(Math::IsNearlyEqual(Box->GetActorBounds().GetCenter(), Middle, 1e-3)) << "its bounds stay";
    Click(FindNamed("CADMirror"));
    Step(2);
    EXPECT_EQ(Box->ScaleParam->Value.x, 1);
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_EQ(Box->ScaleParam->Value.x, -1);
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_EQ(Box->ScaleParam->Value.x, 1);

    ASSERT_TRUE(PickInPlan(*Box));
    Click(FindNamed("CADDelete"));
    Step(2);
    EXPECT_TRUE(UOutlineModule::Get()->GetActorList().empty()) << "the element is deleted";
    EXPECT_EQ(Frame.GetBindActor(), nullptr);
}

// A large element fills more of the screen than its ring: a drag that starts anywhere inside it moves it, and the ring
// lies round its frame, where it still turns it.
TEST_F(Plan, ADragInsideALargePickedElementMovesItAndItsRingLiesRoundItsFrame)
{
    AElementActor* Box = NewBox();
    ASSERT_TRUE(Box);
    AElementActor::OfferValue(*Box->ScaleParam, FVector(6, 5, 1));
    Box->ScaleParam->FireValueCommit();
    Step(2);
    ASSERT_TRUE(PickInPlan(*Box));
    Step(3);
    AOrthoScaleBoundBox& Frame = *UHomeModule::Get()->GetScaleBox();
    const QPoint Centre = InPlan(FVector2D(Frame.GetCentre()));
    const QPoint Corner = InPlan(FVector2D(Frame.GetHandleLocation(AOrthoScaleBoundBox::EHandle::UpRight)));
    const QPoint Inside = OnRingAt(Centre, 45);
    ASSERT_GT(std::abs(Corner.x() - Centre.x()), std::abs(Inside.x() - Centre.x()) + 20) << "the element is large";
    ASSERT_GT(std::abs(Corner.y() - Centre.y()), std::abs(Inside.y() - Centre.y()) + 20);
    Screenshot("PlanLargeElementFramed");

    const FVector Start = Box->LocationParam->Value;
    const double Yaw = Box->RotateParam->Value.z;
    MoveTo(Inside);
    Step(2);
    Drag(Inside, Inside + QPoint(-60, 40));
    Step(2);
    EXPECT_NEAR(Box->RotateParam->Value.z, Yaw, 1e-3) << "not turned";
    EXPECT_GT(glm::distance(FVector2D(Box->LocationParam->Value), FVector2D(Start)), 20) << "moved";
    Screenshot("PlanLargeElementMoved");

    // The ring, round the frame, takes a press outside it and turns the element.
    Step(3);
    ASSERT_TRUE(PickInPlan(*Box));
    Step(3);
    const ASceneToolGizmo& Ring = *USceneToolModule::Get()->GetGizmo();
    const FVector Middle = Ring.GetCollisionRoot()->GetComponentLocation();
    const QPoint Now = InPlan(FVector2D(Middle));
    const QPoint Rim = InPlan(FVector2D(Middle + FVector(53 * Ring.GetState()->DrawScale.x, 0, 0))) - Now;
    const double Radius = std::hypot(Rim.x(), Rim.y());
    const QPoint Reach = InPlan(FVector2D(Frame.GetHandleLocation(AOrthoScaleBoundBox::EHandle::UpRight))) - Now;
    EXPECT_GT(Radius, std::hypot(Reach.x(), Reach.y()) + 8) << "the ring lies outside the frame";
    const auto OnBigRing = [&](double Degrees) {
        return Now + QPoint(static_cast<int>(std::lround(Radius * std::sin(glm::radians(Degrees)))),
                            static_cast<int>(std::lround(-Radius * std::cos(glm::radians(Degrees)))));
    };
    MoveTo(OnBigRing(RingHold));
    Step(2);
    Drag(OnBigRing(RingHold), OnBigRing(RingHold + 40));
    Step(2);
    EXPECT_GT(std::abs(Math::NormalizeAxis(Box->RotateParam->Value.z - Yaw)), 10) << "turned by the ring";
    Screenshot("PlanLargeElementTurned");
}

// Turned by its ring to within five degrees of a right angle, an element stops on the right angle; further from one,
// it keeps the angle it was turned to.
TEST_F(Plan, ARingTurnedToEightyEightDegreesSnapsToNinetyAndOneToSixtyStaysThere)
{
    AElementActor* Box = NewBox();
    ASSERT_TRUE(Box);
    ASSERT_TRUE(PickInPlan(*Box));
    AOrthoScaleBoundBox& Frame = *UHomeModule::Get()->GetScaleBox();
    const QPoint Centre = InPlan(FVector2D(Frame.GetCentre()));
    const auto OnRing = [&](double Degrees) { return OnRingAt(Centre, RingHold + Degrees); };
    const auto TurnTo = [&](double Degrees) {
        MoveTo(OnRing(0));
        Step(2);
        Press();
        for (double Along = 5; Along < Degrees; Along += 5) {
            MoveTo(OnRing(Along));
            Step();
        }
        MoveTo(OnRing(Degrees));
        Step();
        Release();
        Step(2);
        // Either way round, as the plan's y runs down the screen.
        const double Yaw = Math::ClampAxis(Box->RotateParam->Value.z);
        return std::min(Yaw, 360 - Yaw);
    };
    EXPECT_NEAR(TurnTo(88), 90, 1e-3) << "snapped to the right angle";
    Screenshot("plan-ring-snapped");
    UStackModule::Get()->Handle_Undo();
    Step(2);
    EXPECT_NEAR(Box->RotateParam->Value.z, 0, 1e-3);
    ASSERT_TRUE(PickInPlan(*Box));
    const double Sixty = TurnTo(60);
    EXPECT_NEAR(Sixty, 60, 8) << "not snapped";
}

// Escape while an element is dragged over the plan puts it back, and the release that follows moves nothing.
TEST_F(Plan, EscapeDuringAnElementsDragPutsItBackAndMakesNoStep)
{
    AElementActor* Box = NewBox();
    ASSERT_TRUE(Box);
    ASSERT_TRUE(PickInPlan(*Box));
    const bool bWasUnsaved = UStackModule::Get()->IsNeedSave();
    const bool bCouldUndo = UStackModule::Get()->CanUndo();
    const FVector Start = Box->LocationParam->Value;
    const QPoint From = InPlan(FVector2D(Start));
    MoveTo(From);
    Step(2);
    ASSERT_NO_FATAL_FAILURE(DragAndBreakOff(*Box, From));
    MoveTo(From + QPoint(120, 90));
    Step();
    Release();
    Step(2);
    EXPECT_TRUE(Math::IsNearlyEqual(Box->LocationParam->Value, Start)) << "the release moves nothing";
    EXPECT_EQ(UStackModule::Get()->CanUndo(), bCouldUndo) << "no step was made";
    EXPECT_EQ(UStackModule::Get()->IsNeedSave(), bWasUnsaved);
}

// Escape lets go of whatever is chosen in the plan, as it does in the 3D scene; a drag under way is broken off first
// and keeps what it dragged chosen.
TEST_F(Plan, EscapeLetsGoOfEachKindOfPartChosenInThePlanOnceNoDragIsUnderWay)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click(FindNamed("HomeBrushDoor"));
    ClickAlong({{830, 482}});
    Click(FindNamed("HomeBrushWindow"));
    ClickAlong({{949, 370}});
    Click(FindNamed("HomeBrushPillar"));
    ClickAlong({{880, 300}});
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.size() == 1; }));
    const QPoint Pillar = InPlan(Layer().AloneWidgets.front()->Location);
    const auto Chosen = [] {
        return UHomeModule::Get()->GetSelectedParts().size() +
               (UHomeModule::Get()->GetScaleBox()->GetBindActor() ? 1 : 0) +
               UOutlineModule::Get()->GetSelectObjectList().size();
    };

    const std::tuple<const char*, QPoint, EHomePartType> Parts[] = {
        {"wall", {701, 365}, EHomePartType::Wall},     {"door", {830, 482}, EHomePartType::Widget},
        {"window", {949, 370}, EHomePartType::Widget}, {"room", {760, 420}, EHomePartType::Room},
        {"pillar", Pillar, EHomePartType::Widget},
    };
    for (const auto& [Kind, Spot, Type] : Parts) {
        SCOPED_TRACE(Kind);
        ClickInScene(Spot);
        ASSERT_TRUE(WaitUntil([Type] {
            const std::vector<PartPtr> Selected = UHomeModule::Get()->GetSelectedParts();
            return Selected.size() == 1 && Selected.front()->Type == Type;
        }));
        Tap(Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return Chosen() == 0; }));
    }

    const auto [Min, Max] = Bounds();
    AElementActor* Box = NewBox(FVector2D(Max.x + 150, Min.y));
    ASSERT_TRUE(Box);
    ASSERT_TRUE(PickInPlan(*Box));
    const QPoint From = InPlan(FVector2D(Box->LocationParam->Value));
    MoveTo(From);
    Step(2);
    ASSERT_NO_FATAL_FAILURE(DragAndBreakOff(*Box, From));
    Release();
    Step(2);
    EXPECT_EQ(UHomeModule::Get()->GetScaleBox()->GetBindActor(), Box) << "the first Escape only breaks off the drag";
    Tap(Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return Chosen() == 0; })) << "the element lets go";
}

TEST_F(Plan, APickedPillarIsFramedItsHandleWidensItAsOneEditAndTheBarDeletesIt)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 4; }));
    Click(FindNamed("HomeBrushPillar"));
    ClickAlong({{830, 370}});
    Click({1100, 650}, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.size() == 1; }));
    const auto Pillar = std::static_pointer_cast<HomePartWidgetAlone>(Layer().AloneWidgets.front());
    Step(2);
    const QPoint At = InPlan(Pillar->Location);
    MoveTo(At);
    Step(2);
    Click(At);
    AOrthoScaleBoundBox& Frame = *UHomeModule::Get()->GetScaleBox();
    ASSERT_TRUE(WaitUntil([&] { return Frame.GetBindActor() != nullptr; })) << "the pillar is framed";
    Screenshot("PlanPillarFramed");

    const float Width = Pillar->Width->Value;
    const float Length = Pillar->Length->Value;
    const std::size_t Steps = UStackModule::Get()->GetStackInfoList().size();
    using enum AOrthoScaleBoundBox::EHandle;
    const QPoint Handle = InPlan(FVector2D(Frame.GetHandleLocation(MiddleRight)));
    const QPoint Outward =
        InPlan(FVector2D(Frame.GetHandleLocation(MiddleRight)) +
               30.0 * Math::SafeNormal(FVector2D(Frame.GetHandleLocation(MiddleRight) - Frame.GetCentre()))) -
        Handle;
    MoveTo(Handle);
    Step(2);
    Drag(Handle, Handle + Outward);
    ASSERT_TRUE(WaitUntil([&] { return !Frame.IsDragging(); }));
    ASSERT_TRUE(WaitUntil([&] { return Pillar->Width->Value + Pillar->Length->Value > Width + Length + 5; }))
        << "the pillar is wider";
    EXPECT_GT(UStackModule::Get()->GetStackInfoList().size(), Steps) << "the stretch is an edit of the plan";

    // The ring turns it, onto a right angle.
    const QPoint Centre = InPlan(FVector2D(Frame.GetCentre()));
    const QPoint OnRing = OnRingAt(Centre, RingHold);
    MoveTo(OnRing);
    Step(2);
    Drag(OnRing, OnRingAt(Centre, RingHold + 88));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(Math::ClampAxis(Pillar->Angle->Value + 180) - 180) > 80; }))
        << Pillar->Angle->Value;
    EXPECT_NEAR(std::remainder(Pillar->Angle->Value, 90.0F), 0, 1e-3) << Pillar->Angle->Value;
    Screenshot("PlanPillarTurned");

    Click(FindNamed("CADDelete"));
    ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.empty(); })) << "the bar deletes the pillar";
    EXPECT_EQ(Frame.GetBindActor(), nullptr);
}

TEST_F(Plan, ARoomRenamedOnItsPageIsLabelledSoAndUndoBringsTheOldNameBack)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 650}, Qt::RightButton);
    ClickAlong({{800, 400}});
    ASSERT_TRUE(WaitUntil([this] { return FindNamed("CADDetail") != nullptr; }));
    Click(FindNamed("CADDetail"));
    ASSERT_EQ(UHomeModule::Get()->SelectList.size(), 1U) << "a click on the bar keeps the selection";
    ASSERT_TRUE(UBaseMainView::Get()->IsPageShow(EViewPageType::HomeProperty));
    auto* Box = Find<UTextBoxWidget>();
    ASSERT_TRUE(Box) << "the room's name can be typed";
    Click(Box);
    Type("客厅");
    Tap(Qt::Key_Return);
    const auto Label = [] {
        const RoomPtr Room = Layer().Rooms.empty() ? nullptr : Layer().Rooms.begin()->second;
        const auto* Text = Room && Room->LabelProxy ? std::get_if<QString>(&Room->LabelProxy->Value) : nullptr;
        return Text ? *Text : QString();
    };
    ASSERT_TRUE(WaitUntil([&] { return Label().startsWith("客厅"); })) << Label().toStdString();
    Screenshot("PlanRoomRenamed");
    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(WaitUntil([&] { return !Label().isEmpty() && !Label().startsWith("客厅"); })) << Label().toStdString();
    // The room of the page is gone with the undo: the page and the bar let it go.
    EXPECT_TRUE(UHomeModule::Get()->SelectList.empty());
    EXPECT_TRUE(WaitUntil([] { return !UBaseMainView::Get()->IsPageShow(EViewPageType::HomeProperty); }));
    const QWidget* Detail = FindNamed("CADDetail");
    EXPECT_FALSE(Detail && Detail->isVisibleTo(Detail->window())) << "the bar goes";
}

} // namespace

namespace {

TEST_F(Plan, DraggingARoomsWallOutwardsGrowsTheRoomAndOneUndoTakesItBack)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 650}, Qt::RightButton);
    const float Before = Layer().Rooms.begin()->second->AreaSize;
    MoveTo({940, 365});
    MoveTo({949, 365});
    Step(2);
    Drag({949, 365}, {1049, 365});
    ASSERT_TRUE(WaitUntil([&] { return RoomCount() == 1 && Layer().Rooms.begin()->second->AreaSize > Before * 1.2; }));
    EXPECT_EQ(WallCount(), 4U) << "the side walls lengthen, and nothing is added";
    UStackModule::Get()->Handle_Undo();
    ASSERT_TRUE(
        WaitUntil([&] { return RoomCount() == 1 && std::abs(Layer().Rooms.begin()->second->AreaSize - Before) < 1; }));
}

} // namespace

namespace {

// A flat of three rooms, one of them round at its end, drawn and furnished with openings by pointer alone.
TEST_F(Plan, AFlatOfThreeRoomsWithAnArcWallDoorsAndWindowsIsDrawnByPointerAndStandsInThreeDimensions)
{
    ASSERT_TRUE(DrawRooms({{{620, 260}, {880, 520}}, {{880, 260}, {1080, 520}}}));
    Click({1200, 700}, Qt::RightButton);
    // A bay that rounds off the first room's far side, as its own room.
    Click(FindNamed("HomeBrushArc"));
    ClickAlong({{620, 520}, {620, 260}});
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 3; }));
    Click({1200, 700}, Qt::RightButton);
    const auto Arc = std::ranges::find_if(Layer().Walls, [](const WallPtr& Wall) { return Wall->bArc; });
    ASSERT_NE(Arc, Layer().Walls.end());
    EXPECT_LT(InPlan((*Arc)->GetArcMiddle()).x(), 560) << "the bay lies outside the first room";

    // A door between the rooms, one into the bay and one to the outside; windows on the far walls.
    Click(FindNamed("HomeBrushDoor"));
    ClickAlong({{881, 440}, {621, 330}, {980, 522}});
    Click(FindNamed("HomeBrushWindow"));
    ClickAlong({{750, 258}, {980, 258}, {1082, 390}});
    Click({1200, 700}, Qt::RightButton);
    std::size_t Doors = 0;
    std::size_t Windows = 0;
    for (const WallPtr& Wall : Layer().Walls)
        for (const auto& Widget : Wall->Widgets) {
            Doors += Widget->WidgetType == EHomeWidgetType::Door;
            Windows += Widget->WidgetType == EHomeWidgetType::Window;
        }
    EXPECT_EQ(Doors, 3U);
    EXPECT_EQ(Windows, 3U);
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 3; }));
    double Total = 0;
    for (const auto& [ID, Room] : Layer().Rooms) {
        EXPECT_GT(Room->AreaSize, 1e6) << "each room is a room, not a sliver";
        Total += Room->AreaSize;
    }
    EXPECT_GT(Total, 15e6);
    Screenshot("FlatPlan");

    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    // The walls, and a floor and a ceiling for each room.
    EXPECT_GE(UHomeModule::Get()->LayerManager->ElementActors.size(), 6U + 3 * 2);
    Step(10);
    Screenshot("FlatScene");

    // Back in the plan, all of it is as it was drawn.
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return UHomeModule::GetEditContent() && RoomCount() == 3; }));
    std::size_t Widgets = 0;
    for (const WallPtr& Wall : Layer().Walls)
        Widgets += Wall->Widgets.size();
    EXPECT_EQ(Widgets, 6U);
}

} // namespace

namespace {

// The floor area of a room in square centimetres, from its outline alone.
double AreaOf(const HomePartRoom& Room)
{
    double Area = std::abs(Geometry::SignedArea(Room.Shape.GetOuter()));
    for (const Geometry::PolygonWithHoles::Ring& Hole : Room.Shape.GetHoles())
        Area -= std::abs(Geometry::SignedArea(Hole));
    return Area;
}

::testing::AssertionResult IsWhole(const HomeLayerContent& Content)
{
    for (const WallPtr& Wall : Content.Walls) {
        if (Wall->FirstPoint == Wall->SecondPoint || Wall->GetChordLength() <= 1e-4)
            return ::testing::AssertionFailure() << "a wall without length";
        if (!Math::IsFinite(Wall->FirstPoint->Location) || !Math::IsFinite(Wall->SecondPoint->Location))
            return ::testing::AssertionFailure() << "a point is not finite";
        for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint}) {
            if (!End->HasWall(*Wall))
                return ::testing::AssertionFailure() << "a point does not know its wall";
            for (const WallPtr& Other : End->GetWalls())
                if (std::ranges::count(Content.Walls, Other) != 1)
                    return ::testing::AssertionFailure() << "a point knows a wall that is not in the plan once";
        }
    }
    for (const auto& [ID, Room] : Content.Rooms) {
        if (!Math::IsFinite(Room->LabelLocation) || !std::isfinite(Room->AreaSize))
            return ::testing::AssertionFailure() << "room " << ID << " is not finite";
        // The script's area is in square millimetres.
        const double Outline = AreaOf(*Room) * 100;
        if (std::abs(Room->AreaSize - Outline) > 1e-3 * Outline + 100)
            return ::testing::AssertionFailure()
                   << "room " << ID << " has " << Room->AreaSize << " mm² in an outline of " << Outline;
    }
    return ::testing::AssertionSuccess();
}

// The plan's exchange with the script alone, without drawing a frame, which hundreds of edits cannot wait for.
struct HomeTick : UHomeModule {
    static void Run() { (UHomeModule::Get()->*(&HomeTick::TickComponent))(0); }
};

TEST_F(Plan, SeededEditsWithUndoAndRedoKeepThePlanWholeAndUndoingThemAllLeavesItEmpty)
{
    UHomeModule& Home = *UHomeModule::Get();
    UStackModule& Stack = *UStackModule::Get();
    std::mt19937 Random(20261229);
    const auto Uniform = [&](double Low, double High) { return std::uniform_real_distribution(Low, High)(Random); };
    const auto AnyWall = [&]() -> WallPtr {
        const WallList& Walls = Layer().Walls;
        return Walls.empty() ? nullptr : Walls[Random() % Walls.size()];
    };
    // Mostly on or near the walls that are there, so that edits meet them.
    const auto Somewhere = [&]() -> FVector2D {
        const WallPtr Wall = Random() % 3 ? AnyWall() : nullptr;
        if (!Wall)
            return {std::round(Uniform(-500, 500)), std::round(Uniform(-350, 350))};
        return Wall->GetPointAtLength(Uniform(-0.2, 1.2) * Wall->GetChordLength()) +
               FVector2D(Uniform(-15, 15), Uniform(-15, 15));
    };
    const auto ClickAt = [&](const FVector2D& Point) {
        Home.GetBrush().Move(Point);
        Home.ConfirmBrushPoint();
        HomeTick::Run();
    };
    int Undos = 0;
    std::size_t MostRooms = 0;
    for (int Edit = 0; Edit < 400; ++Edit) {
        // The plan is kept to the size of a home: a large one loses walls.
        const unsigned Kind = WallCount() > 40 ? 5 : Random() % 9;
        switch (Kind) {
        case 0:
        case 1:
        case 2:
            // A wall, a chain of two, or an arc; those that cross others split them.
            Home.SetBrush(Random() % 4 ? 1 : 2);
            ClickAt(Somewhere());
            ClickAt(Somewhere());
            if (Random() % 2)
                ClickAt(Somewhere());
            Home.SetBrush(0);
            break;
        case 3:
            Home.SetBrush(3);
            ClickAt(Somewhere());
            ClickAt(Somewhere());
            Home.SetBrush(0);
            break;
        case 4:
            if (const WallPtr Wall = AnyWall()) {
                const PointPtr End = Random() % 2 ? Wall->FirstPoint : Wall->SecondPoint;
                Stack.BeginStack("drag-element");
                End->Location += FVector2D(Uniform(-40, 40), Uniform(-40, 40));
                End->RelatedProxyChange();
                HomeTick::Run();
                Stack.EndStack("drag-element");
            }
            break;
        case 5:
            if (const WallPtr Wall = AnyWall()) {
                Home.SelectList = {Random() % 2 ? PartPtr(Wall) : PartPtr(Wall->FirstPoint)};
                Home.ToggleDelete();
            }
            break;
        case 6:
        case 7:
            if (Stack.CanUndo())
                Stack.Handle_Undo(), ++Undos;
            break;
        default:
            if (Stack.CanRedo())
                Stack.Handle_Redo();
        }
        HomeTick::Run();
        ASSERT_TRUE(UHomeModule::GetEditContent());
        ASSERT_TRUE(IsWhole(Layer())) << "after edit " << Edit;
        MostRooms = std::max(MostRooms, RoomCount());
    }
    EXPECT_GT(Undos, 20);
    EXPECT_GT(MostRooms, 3U) << "the edits made rooms";
    while (Stack.CanUndo()) {
        Stack.Handle_Undo();
        HomeTick::Run();
    }
    EXPECT_EQ(WallCount(), 0U);
    EXPECT_EQ(RoomCount(), 0U);
    EXPECT_TRUE(Home.GetLayerWidgets().empty());
}

// The first view of the scene shows the room that was drawn, not a bare wall at arm's length; a visit to the plan and
// back keeps the view where the designer left it.
TEST_F(Plan, TheFirstViewShowsTheRoomAndARoundTripThroughThePlanKeepsTheView)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
    Click({1000, 600}, Qt::RightButton);
    const auto [Min, Max] = Bounds();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Step(3);
    const QRect View = Window().rect();
    const FVector2D Middle = (Min + Max) / 2.0;
    for (const FVector& Spot :
         {FVector(Min.x + 30, Min.y + 30, 0), FVector(Min.x + 30, Min.y + 30, 220), FVector(Middle.x, Min.y + 30, 100)})
        EXPECT_TRUE(View.contains(OnScreen(Spot)) && OnScreen(Spot) != QPoint())
            << Spot.x << " " << Spot.y << " " << Spot.z;
    Screenshot("scene-first-view");

    KeyDown(Qt::Key_S);
    Advance(0.4F);
    KeyUp(Qt::Key_S);
    Drag({640, 400}, {560, 380}, Qt::RightButton);
    Step(3);
    const FSceneView Left = AMainCharacter::Get()->GetController()->GetSceneView();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Step(3);
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Step(3);
    const FSceneView Back = AMainCharacter::Get()->GetController()->GetSceneView();
    EXPECT_THAT(Back.Location, IsNear(Left.Location, 0.01));
    EXPECT_THAT(Back.Rotation.GetForwardVector(), IsNear(Left.Rotation.GetForwardVector(), 1e-5));
}

// Columns by rows of rooms of 3 by 4 metres, drawn as one step.
void DrawRoomGrid(int Columns, int Rows)
{
    UStackModule::Get()->BeginStack("new-wall");
    ::DrawRoomGrid(*UHomeModule::Get(), Columns, Rows);
    UStackModule::Get()->EndStack("new-wall");
}

// What the 3D home is made of: each body's id with its tags, triangles and bounds.
std::map<int, std::tuple<std::set<QString>, int, FVector, FVector>> HomeBodies()
{
    std::map<int, std::tuple<std::set<QString>, int, FVector, FVector>> Bodies;
    for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors)
        if (const auto* Actor = dynamic_cast<const AElementMeshActor*>(Weak.Get()))
            if (const std::shared_ptr<UStaticMesh>& Mesh = Actor->MeshComponent->GetStaticMesh())
                Bodies[ID] = {{Actor->Tags.begin(), Actor->Tags.end()},
                              Mesh->GetNumTriangles(),
                              Mesh->GetBounds().Min,
                              Mesh->GetBounds().Max};
    return Bodies;
}

TEST_F(Plan, ALargeHomeShowsPartlyInTheFirstFrameAndIsFinishedWhileFramesGoOn)
{
    DrawRoomGrid(16, 12);
    Step(2);
    constexpr std::size_t Walls = 16 * 13 + 17 * 12;
    ASSERT_EQ(WallCount(), Walls);
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;

    // Built at once, as a photograph wants it.
    Click(FindNamed("MainWorkScene"));
    UHomeModule::Get()->LayerManager->FinishBuilding();
    const auto Whole = HomeBodies();
    ASSERT_EQ(Whole.size(), Walls + 2 * 16 * 12) << "every wall, floor and ceiling";
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));

    // By the button: the first frame shows a part, the frames after it bring the rest.
    Click(FindNamed("MainWorkScene"));
    EXPECT_FALSE(Layers.ElementActors.empty());
    EXPECT_TRUE(Layers.IsBuilding());
    int Frames = 0;
    ASSERT_TRUE(WaitUntil([&] {
        ++Frames;
        return !Layers.IsBuilding();
    }));
    EXPECT_GE(Frames, 2);
    EXPECT_EQ(HomeBodies(), Whole) << "the same home as one built at once";

    // Back to the plan in the middle of a build: nothing more of it comes, in the plan or after.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(Layers.IsBuilding());
    Click(FindNamed("MainWorkHome"));
    Step(5);
    EXPECT_TRUE(Layers.ElementActors.empty());
    EXPECT_FALSE(Layers.IsBuilding());
    EXPECT_EQ(WallCount(), Walls);

    // Undo in the middle of a build takes the walls away, and no body of them comes later; redo brings them all.
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(Layers.IsBuilding());
    UStackModule::Get()->Handle_Undo();
    Step(5);
    EXPECT_FALSE(Layers.IsBuilding());
    EXPECT_TRUE(HomeBodies().empty());
    UStackModule::Get()->Handle_Redo();
    ASSERT_TRUE(WaitUntil([&] { return !Layers.IsBuilding(); }));
    EXPECT_EQ(HomeBodies(), Whole);
}

} // namespace

namespace {

// A box of 12 by 5 metres from a file, divided by two partitions whose ends meet its long walls between their corners,
// as a file keeps them: the long walls whole and the partitions' ends on their axes. A door 80 cm wide stands in the
// middle of the first wall, which is the middle of the middle room's side.
QString ThreeRoomsInARow()
{
    QStringList Walls;
    int Id = 0;
    for (const auto& [X0, Y0, X1, Y1] : std::vector<std::array<int, 4>>{{0, 0, 1200, 0},
                                                                        {1200, 0, 1200, 500},
                                                                        {1200, 500, 0, 500},
                                                                        {0, 500, 0, 0},
                                                                        {400, 0, 400, 500},
                                                                        {800, 0, 800, 500}})
        Walls << QString(R"({"id":%1,"start":{"x":%2,"y":%3},"end":{"x":%4,"y":%5},"isArc":false,"bulge":0,)"
                         R"("thickness":24})")
                     .arg(++Id)
                     .arg(X0)
                     .arg(Y0)
                     .arg(X1)
                     .arg(Y1);
    return QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":10,"home":{"lowestLevel":0,"storeys":[)"
                   R"({"height":280,"walls":[%1],"widgets":[{"id":7,"kind":"Door","points":[{"x":560,"y":0},)"
                   R"({"x":640,"y":0}],"wallIds":[1],"depths":[24],"closedStart":false,"closedEnd":false,)"
                   R"("height":210,"elevation":0,"mirrored":false}],"rooms":[]}]}})")
        .arg(Walls.join(","));
}

// In mm, ascending: the lengths shown beside the walls that run from one point to the other, or lie on the line
// between them when bOnLine is set.
std::vector<double> ShownLengths(const FVector2D& From, const FVector2D& To, bool bOnLine = false)
{
    const FVector2D Direction = Math::SafeNormal(To - From);
    const auto IsOffLine = [&](const FVector2D& Point) {
        const double Along = glm::dot(Point - From, Direction);
        return std::abs(glm::dot(Point - From, Geometry::LeftNormal(Direction))) > 1 || Along < -1 ||
               Along > glm::distance(From, To) + 1;
    };
    std::vector<double> Lengths;
    bool bFound = false;
    for (const WallPtr& Wall : HomeJourney::Layer().Walls) {
        const FVector2D& First = Wall->FirstPoint->Location;
        const FVector2D& Second = Wall->SecondPoint->Location;
        if (bOnLine ? IsOffLine(First) || IsOffLine(Second)
                    : glm::distance(First, From) > 1 || glm::distance(Second, To) > 1)
            continue;
        bFound = true;
        for (const TextProxyPtr& Shown : Wall->GetShownLengths())
            Lengths.push_back(Shown->GetShownText().remove("mm").toDouble());
    }
    std::ranges::sort(Lengths);
    return bFound ? Lengths : std::vector<double>{-1};
}

bool IsNear(const std::vector<double>& Shown, const std::vector<double>& Wanted)
{
    return Shown.size() == Wanted.size() &&
           std::ranges::equal(Shown, Wanted, [](double A, double B) { return std::abs(A - B) < 1; });
}

// Each long wall had shown the whole length of its inner face beside the middle room, and each partition the length of
// its axis, where a box drawn in the plan shows the sides of the rooms. A partition dragged aside changes the sides of
// the long walls, which the drag leaves where they are.
TEST_F(Plan, EachRoomOfABoxOpenedFromAFileShowsItsOwnSidesAndTheyFollowAPartitionDraggedAside)
{
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    OpenSolution(ThreeRoomsInARow());
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 6 && RoomCount() == 3; }));
    Step(3);
    const std::vector<double> Sides(3, 3760);
    const std::vector<double> Partition(2, 4760);
    EXPECT_PRED2(IsNear, ShownLengths({0, 0}, {1200, 0}), Sides);
    EXPECT_PRED2(IsNear, ShownLengths({1200, 500}, {0, 500}), Sides);
    EXPECT_PRED2(IsNear, ShownLengths({1200, 0}, {1200, 500}), std::vector<double>{4760});
    EXPECT_PRED2(IsNear, ShownLengths({0, 500}, {0, 0}), std::vector<double>{4760});
    EXPECT_PRED2(IsNear, ShownLengths({400, 0}, {400, 500}), Partition);
    EXPECT_PRED2(IsNear, ShownLengths({800, 0}, {800, 500}), Partition);
    // In cm: about half of a length as the plan writes it.
    constexpr double HalfText = 25;
    for (const WallPtr& Wall : Layer().Walls)
        for (const TextProxyPtr& Text : Wall->GetShownLengths())
            EXPECT_FALSE(Text->Location.y < 100 && std::abs(Text->Location.x - 600) < 40 + HalfText)
                << "a length covers the door at " << Text->Location.x;
    Screenshot("PlanThreeRoomsInARow");

    const QPoint Grip = InPlan({400, 250});
    MoveTo(Grip - QPoint(9, 0));
    MoveTo(Grip);
    Step(2);
    Drag(Grip, InPlan({450, 250}));
    const WallPtr Moved = *std::ranges::find_if(Layer().Walls, [](const WallPtr& Wall) {
        return std::abs(Wall->FirstPoint->Location.y) < 1 && std::abs(Wall->SecondPoint->Location.y - 500) < 1 &&
               Wall->FirstPoint->Location.x > 300 && Wall->FirstPoint->Location.x < 600;
    });
    ASSERT_TRUE(WaitUntil([&] { return Moved->FirstPoint->Location.x > 420; }));
    const double X = Moved->FirstPoint->Location.x;
    const std::vector<double> Wanted{(776 - X) * 10, 3760, (X - 24) * 10};
    // The drag cuts the long walls where the partition now meets them, as drawing it there would have.
    ASSERT_TRUE(WaitUntil([&] {
        return IsNear(ShownLengths({0, 0}, {1200, 0}, true), Wanted);
    })) << ::testing::PrintToString(ShownLengths({0, 0}, {1200, 0}, true));
    EXPECT_PRED2(IsNear, ShownLengths({1200, 500}, {0, 500}, true), Wanted);
    Screenshot("PlanThreeRoomsInARowAfterDrag");
}

// A plan opened from a file keeps a long wall whole where a partition meets it, so no point joins the two; drawn here,
// the long wall is cut there. A pillar put by the partition, or against the long wall beside it, had stood where the
// pointer was, into the other wall, where in the drawn plan it goes into the corner; away from the corners it stands
// against the face where it is put. A box dragged into such a corner stops flush in it as well.
TEST_F(Plan, APillarOrABoxPutByAPartitionOfAPlanOpenedFromAFileGoesIntoItsCorner)
{
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    OpenSolution(ThreeRoomsInARow());
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ASSERT_TRUE(WaitUntil([] { return WallCount() == 6 && RoomCount() == 3; }));
    Step(3);
    // The partition's faces at x 388 and 412, the long walls' at y 12 and 488; the pillar's half sides W and L.
    constexpr double Left = 388, Right = 412, Top = 12, Bottom = 488;
    struct FCase {
        const char* Where;
        FVector2D Pointer;
        // Of the pillar's centre, in half sides out from the faces; a middle of zero leaves that axis to the pointer.
        FVector2D Face;
        FVector2D Sides;
    };
    const FCase Cases[] = {
        {"beside the partition", {370, 250}, {Left, 0}, {-1, 0}},
        {"beside it, other side", {430, 250}, {Right, 0}, {1, 0}},
        {"on the long wall, left of the partition", {375, 480}, {Left, Bottom}, {-1, -1}},
        {"on the long wall, right of it", {425, 20}, {Right, Top}, {1, 1}},
        {"on the partition by its end", {385, 38}, {Left, Top}, {-1, 1}},
        {"on the partition by its other end", {418, 465}, {Right, Bottom}, {1, -1}},
    };
    Click(FindNamed("HomeBrushPillar"));
    for (const FCase& Case : Cases) {
        SCOPED_TRACE(Case.Where);
        const std::size_t Before = Layer().AloneWidgets.size();
        const QPoint At = InPlan(Case.Pointer);
        MoveTo(At - QPoint(4, 4));
        MoveTo(At);
        Step(2);
        Click(At);
        ASSERT_TRUE(WaitUntil([&] { return Layer().AloneWidgets.size() == Before + 1; }));
        Step(3);
        const auto Pillar = std::static_pointer_cast<HomePartWidgetAlone>(Layer().AloneWidgets.back());
        const double Across = Pillar->Width->Value;
        const double Along = Pillar->Length->Value;
        // Against the partition its width stands out from the face; against a long wall, its length.
        const bool bOnPartition = Pillar->HostWall.lock() && std::abs(Pillar->HostWall.lock()->GetDirection().y) > 0.5;
        const FVector2D Half = bOnPartition ? FVector2D(Across, Along) : FVector2D(Along, Across);
        const FVector2D Wanted = Case.Face + Case.Sides * Half;
        EXPECT_NEAR(Pillar->Location.x, Case.Face.x == 0 ? Case.Pointer.x : Wanted.x, Case.Face.x == 0 ? 2 : 0.01);
        EXPECT_NEAR(Pillar->Location.y, Case.Face.y == 0 ? Case.Pointer.y : Wanted.y, Case.Face.y == 0 ? 2 : 0.01);
    }
    Click({1100, 650}, Qt::RightButton);
    Screenshot("PlanPillarsByAPartitionOpened");

    AElementActor* Box = NewBox({200, 250});
    ASSERT_TRUE(Box && Box->bAllowAdsorb);
    const FVector2D Size(Box->GetActorBounds().GetSize());
    const QPoint From = InPlan(FVector2D(Box->GetActorBounds().GetCenter()));
    MoveTo(From);
    Step(2);
    Drag(From, InPlan({Left - Size.x / 2 - 20, Top + 40}));
    Step(2);
    const FBox Bounds = Box->GetActorBounds();
    EXPECT_NEAR(Bounds.Min.y, Top, 0.5) << "its back is on the long wall";
    EXPECT_NEAR(Bounds.Max.x, Left, 0.5) << "its side is on the partition";
}

} // namespace
