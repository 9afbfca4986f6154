#include "FurnishJourney.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Scene/SceneMonitorView.h"
#include "ViewBase/Scene/SceneViewportPopups.h"
#include "ViewBase/Setting/SettingView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/InputKeySelector.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

struct GizmoJourney : Furnish {
    void SetUp() override
    {
        Start();
        SignIn();
        LoadChair();
    }

    void LoadChair()
    {
        Click(FindNamed("MainWorkScene"));
        OpenSolution(OneChair());
        Click(FindNamed("MainOutline"));
        Step(2);
    }

    AElementActor& Chair() const { return *UOutlineModule::Get()->GetActorList().front(); }
};

TEST_F(GizmoJourney, MoveAChairAlongXAndTurnItEachDragOneUndo)
{
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
    Step(2);
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1u);
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    Screenshot("gizmo-move");

    const FVector Start = Chair().LocationParam->Value;
    const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
    MoveTo(Arrow);
    Step(2);
    EXPECT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::X);
    Screenshot("gizmo-move-hover-x");
    Drag(Arrow, Arrow + QPoint(80, 10));
    Step(2);
    EXPECT_NE(Chair().LocationParam->Value.x, Start.x);
    EXPECT_EQ(Chair().LocationParam->Value.y, Start.y);
    EXPECT_EQ(Chair().LocationParam->Value.z, Start.z);
    Screenshot("gizmo-moved");

    Tap(Qt::Key_2);
    Step(3);
    Screenshot("gizmo-rotate");
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_TRUE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start));

    // In the plan the selection of the 3D view is gone, and with it the gizmo.
    Click(FindNamed("MainWorkHome"));
    Step(3);
    EXPECT_FALSE(Gizmo().HasTarget());
    Screenshot("gizmo-plan");
}

} // namespace

namespace {

TEST_F(GizmoJourney, TheGizmoBarMirrorsTheGizmoAndItsLockPopupStoresTheStep)
{
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
    Step(2);
    // Also those that are hidden.
    const auto Button = [&](const char* Name) {
        return Cast<UButtonBaseWidget>(Window().findChild<QWidget*>(QString("Scene") + Name));
    };
    ASSERT_TRUE(Button("GizmoSelect"));
    EXPECT_TRUE(Button("GizmoSelect")->bSelected);
    EXPECT_FALSE(Button("GizmoLock")->isVisible());

    Click(Button("GizmoTransform"));
    Step(2);
    EXPECT_TRUE(Gizmo().IsActive());
    EXPECT_TRUE(Button("GizmoTransform")->bSelected);
    EXPECT_FALSE(Button("GizmoSelect")->bSelected);
    EXPECT_TRUE(Button("GizmoLock")->isVisible());

    // Scale works in the element's axes; its step is shown as a factor.
    Click(Button("GizmoScale"));
    Step(2);
    EXPECT_TRUE(Button("GizmoSpace")->bSelected);
    auto* Number = FindNamed<UButtonTextWidget>("SceneGizmoLockNumber");
    EXPECT_EQ(Number->GetText(), "0.25");
    Click(Number);
    Step(2);
    auto* Value = FindNamed<UNumberWidget>("GizmoLockValue");
    ASSERT_TRUE(Value && Value->isVisible());
    EXPECT_FLOAT_EQ(Value->GetValue(), 0.25f);
    EXPECT_TRUE(FindNamed<UCheckTextWidget>("GizmoLockPreset4")->IsChecked()) << "the preset of 25 is chosen";
    Click(FindNamed<UCheckTextWidget>("GizmoLockPreset2"));
    Step(2);
    EXPECT_FALSE(FindNamed<UCheckTextWidget>("GizmoLockPreset4")->IsChecked());
    Screenshot("gizmo-lock-popup");
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_EQ(Gizmo().LockSteps.at(GizmoMode::Scale), 5);
    EXPECT_EQ(Number->GetText(), "0.05");

    // Each mode has its own lock.
    Click(Button("GizmoLock"));
    Step(2);
    EXPECT_TRUE(Button("GizmoLock")->bSelected);
    Click(Button("GizmoRotate"));
    Step(2);
    EXPECT_FALSE(Button("GizmoLock")->bSelected);
    EXPECT_EQ(Number->GetText(), "45°");
    Screenshot("gizmo-bar-rotate");

    // A move's step is a length, and reads in mm as lengths do everywhere.
    Click(Button("GizmoTransform"));
    Step(2);
    EXPECT_EQ(Number->GetText(), "50 mm");
    Click(Number);
    Step(2);
    ASSERT_TRUE(Value->isVisible());
    EXPECT_EQ(Value->GetUnit(), "mm");
    EXPECT_FLOAT_EQ(Value->GetValue(), 50);
    Click(Value);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("200");
    Tap(Qt::Key_Return);
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_EQ(Gizmo().LockSteps.at(GizmoMode::Move), 20) << "kept in cm";
    EXPECT_EQ(Number->GetText(), "200 mm");

    Click(Button("GizmoSelect"));
    Step(2);
    EXPECT_FALSE(Gizmo().IsActive());
    EXPECT_FALSE(Button("GizmoLock")->isVisible());
}

TEST_F(GizmoJourney, LockedDragsMoveByFiveAndTurnByFortyFiveEachOneUndoStep)
{
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
    Step(2);
    Tap(Qt::Key_1);
    Tap(Qt::Key_L);
    Step(3);
    ASSERT_TRUE(Gizmo().IsLocked(GizmoMode::Move));
    const FVector Start = Chair().LocationParam->Value;
    const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
    MoveTo(Arrow);
    Step(2);
    Drag(Arrow, Arrow + QPoint(-70, 40));
    Step(2);
    const double Moved = Chair().LocationParam->Value.x - Start.x;
    EXPECT_NE(Moved, 0);
    EXPECT_NEAR(std::remainder(Moved, 5.0), 0, 1e-6) << Moved;

    Tap(Qt::Key_2);
    Tap(Qt::Key_L);
    Step(3);
    // Round the ring about Z, from the quarter that faces the camera.
    const FVector Centre = Gizmo().GetCollisionRoot()->GetComponentLocation();
    const double Radius = 53 * Gizmo().GetState()->DrawScale.x;
    const auto OnRing = [&](double Degrees) {
        return OnScreen(Centre + FRotator{.Yaw = Degrees}.RotateVector({Radius, 0, 0}));
    };
    MoveTo(OnRing(-135));
    Step(2);
    ASSERT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::Z);
    Press();
    for (int Degrees = -125; Degrees <= -60; Degrees += 5) {
        MoveTo(OnRing(Degrees));
        Step();
    }
    Screenshot("gizmo-rotate-drag");
    Release();
    Step(2);
    const double Turned = Math::NormalizeAxis(Chair().RotateParam->Value.z);
    EXPECT_NE(Turned, 0);
    EXPECT_NEAR(std::remainder(Turned, 45.0), 0, 1e-6) << Turned;

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_NEAR(Chair().RotateParam->Value.z, 0, 1e-6);
    EXPECT_NEAR(Chair().LocationParam->Value.x, Start.x + Moved, 1e-6);
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_TRUE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start));
}

} // namespace

namespace {

TEST_F(GizmoJourney, TheFrameRateOffAndANewMoveKeyHoldAfterARestart)
{
    // Also while it is hidden.
    const auto Monitor = [&]() -> USceneMonitorView* {
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Found = dynamic_cast<USceneMonitorView*>(Widget))
                return Found;
        return nullptr;
    };
    ASSERT_TRUE(Monitor());
    EXPECT_TRUE(Monitor()->isVisible());
    Click(FindNamed("MainSetting"));
    Step(2);
    auto* Page = Find<USettingView>();
    ASSERT_TRUE(Page);
    auto* ShowFps = Cast<UParamValueBoolView>(Page->FindParamValueView("Setting.Show.ShowFPS"));
    ASSERT_TRUE(ShowFps);
    Click(ShowFps->CKTValue);
    Click(Page->BTNApply);
    Step(2);
    EXPECT_FALSE(USettingModule::Get()->bShowFPS);
    EXPECT_FALSE(Monitor()->isVisible());

    Click(Page->BTNKeyboard);
    Step(2);
    USettingKeyView* MoveKey = Page->FindKeyView("移动工具");
    ASSERT_TRUE(MoveKey);
    Click(MoveKey->IKSValue);
    Tap(Qt::Key_M);
    Click(Page->BTNConfirm);
    Step(2);

    const auto MoveKeyShowsTheMoveButton = [&] {
        Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
        Step(2);
        Tap(Qt::Key_M);
        Step(2);
        const auto* Move = Cast<UButtonBaseWidget>(Window().findChild<QWidget*>("SceneGizmoTransform"));
        return Gizmo().IsActive() && Gizmo().GetMode() == GizmoMode::Move && Move && Move->bSelected;
    };
    EXPECT_TRUE(MoveKeyShowsTheMoveButton());
    Screenshot("settings-move-key");

    Stop();
    Start();
    SubmitLogin("设计师", "correct horse");
    // The unsaved chair may be offered back first.
    ASSERT_TRUE(WaitUntil([&] {
        return (UBaseMainView::Get() && UBaseMainView::Get()->IsMainShow()) || FindNamed("ConfirmOpenSolutionCache");
    }));
    if (QWidget* Restore = FindNamed("ConfirmOpenSolutionCache"))
        Click(Restore);
    WaitUntilLoaded();
    LoadChair();
    EXPECT_FALSE(USettingModule::Get()->bShowFPS);
    ASSERT_TRUE(Monitor());
    EXPECT_FALSE(Monitor()->isVisible());
    EXPECT_TRUE(MoveKeyShowsTheMoveButton());
}

} // namespace

namespace {

TEST_F(GizmoJourney, TheCameraBarSetsTheRoamSpeedLevelAndTheRoamType)
{
    AMainCharacter& Me = *AMainCharacter::Get();
    const float Base = Me.BaseRoamMoveSpeed;
    Click(Window().findChild<QWidget*>("SceneRoamSpeed"));
    Step(2);
    auto* Level = FindNamed<UNumberWidget>("RoamSpeedLevel");
    ASSERT_TRUE(Level);
    // The starting speed, a walk across a room in under two seconds, is level 3. The level says what it is, and the
    // speed it gives stands beside it.
    EXPECT_EQ(Level->GetValue(), 3);
    EXPECT_EQ(Level->GetUnit(), "级");
    const auto Speed = [this] {
        const auto* Metres = FindNamed<UTextBlock>("RoamSpeedMetres");
        return Metres ? Metres->GetText() : QString();
    };
    EXPECT_EQ(Speed(), "3 m/s");
    Screenshot("camera-roam-speed");
    for (const auto& [Typed, Shown] :
         {std::pair{"1", "0.27 m/s"}, std::pair{"10", "241 m/s"}, std::pair{"5", "17 m/s"}}) {
        Click(Level);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Typed);
        Tap(Qt::Key_Return);
        Step(2);
        EXPECT_EQ(Speed(), Shown) << Typed;
    }
    EXPECT_FLOAT_EQ(Me.RoamMoveSpeed, Base * 1.7f);
    // A speed far from every level still finds the nearest one, within the box's limits.
    Me.RoamMoveSpeed = 1e12f;
    Tap(Qt::Key_Escape);
    Click(Window().findChild<QWidget*>("SceneRoamSpeed"));
    Step(2);
    EXPECT_EQ(FindNamed<UNumberWidget>("RoamSpeedLevel")->GetValue(), 10);
    Tap(Qt::Key_Escape);

    Click(Window().findChild<QWidget*>("SceneRoamType"));
    Step(2);
    Click(FindNamed<UCheckTextWidget>("RoamTypeBird"));
    Step(2);
    EXPECT_EQ(Me.GetRoamType(), ECharacterRoamType::Bird);
    Click(FindNamed<UCheckTextWidget>("RoamTypeBird"));
    Step(2);
    EXPECT_TRUE(FindNamed<UCheckTextWidget>("RoamTypeBird")->IsChecked()) << "the chosen type stays chosen";
    Screenshot("camera-roam-type");
    Tap(Qt::Key_Escape);

    // The camera's height is a length, in mm as every length; its angles are in degrees.
    Me.SetRoamType(ECharacterRoamType::Fly);
    Click(Window().findChild<QWidget*>("SceneCameraInfo"));
    Step(2);
    auto* Height = FindNamed<UNumberWidget>("CameraInfoHeight");
    ASSERT_TRUE(Height);
    EXPECT_EQ(Height->GetUnit(), "mm");
    EXPECT_NEAR(Height->GetValue(), Me.GetActorLocation().z * 10, 0.5);
    EXPECT_EQ(FindNamed<UNumberWidget>("CameraInfoFOV")->GetUnit(), "°");
    EXPECT_EQ(FindNamed<UNumberWidget>("CameraInfoAngle")->GetUnit(), "°");
    Enter(Height, "1500");
    EXPECT_NEAR(Me.GetActorLocation().z, 150, 0.01);
    Screenshot("camera-info");
}

TEST_F(GizmoJourney, ALockPopupOffersOnlyTheBoxesOfItsModesPresets)
{
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
    Tap(Qt::Key_1);
    Step(2);
    Click(FindNamed("SceneGizmoLockNumber"));
    Step(2);
    auto* Popup = Find<UGizmoLockView>();
    ASSERT_TRUE(Popup);
    Tap(Qt::Key_Escape);
    // The boxes are labelled again when the popup opens in another mode.
    Popup->TransformValueList = {2, 4, 8};
    Tap(Qt::Key_2);
    Step(2);
    Click(FindNamed("SceneGizmoLockNumber"));
    Step(2);
    Tap(Qt::Key_Escape);
    Tap(Qt::Key_1);
    Step(2);
    Click(FindNamed("SceneGizmoLockNumber"));
    Step(2);
    EXPECT_TRUE(FindNamed<UCheckTextWidget>("GizmoLockPreset3"));
    EXPECT_FALSE(FindNamed<UCheckTextWidget>("GizmoLockPreset4")) << "a box without a preset is not shown";
    auto* Fifth = Cast<UCheckTextWidget>(Window().findChild<QWidget*>("GizmoLockPreset5"));
    Fifth->OnCheckEvent.ExecuteIfBound(Fifth);
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_EQ(Gizmo().LockSteps.at(GizmoMode::Move), 5) << "a box without a preset changes nothing";
}

} // namespace

namespace {

struct AltDrag : Furnish {
    static AElementActorLibrary& Model()
    {
        return *dynamic_cast<AElementActorLibrary*>(UOutlineModule::Get()->GetActorList().front());
    }

    static FBox Bounds(const AElementActorLibrary& Element) { return Element.MeshComponent->GetWorldBounds(); }

    // The magenta box that shows where the drag wants the model.
    static FBox Outline(const AElementActorLibrary& Element)
    {
        FBox Drawn;
        for (const ULineBatchComponent* Batch : Element.GetComponents<ULineBatchComponent>())
            for (const FLine& Line : Batch->GetLines())
                if (Line.Color.R >= 1 && Line.Color.B >= 1 && Line.Color.G == 0) {
                    Drawn += Line.Start;
                    Drawn += Line.End;
                }
        return Drawn;
    }

    // Drags the Y arrow of the gizmo until the pointer asks for the model's middle in the far wall. Gives the outline
    // shown just before the release.
    FBox DragIntoTheWall(bool bAlt)
    {
        const FVector Arrow = HandleCentre(GizmoAxis::Y);
        const QPoint From = OnScreen(Arrow);
        const double Way = Model().GetRayBox()->GetComponentLocation().y - FlatMin.y;
        const QPoint To = OnScreen(Arrow - FVector(0, Way, 0));
        MoveTo(From);
        Step(2);
        EXPECT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::Y);
        if (bAlt)
            KeyDown(Qt::Key_Alt);
        Press();
        constexpr int Moves = 12;
        for (int Move = 1; Move <= Moves; ++Move)
            MoveTo(From + (To - From) * Move / Moves);
        FBox Wanted = Outline(Model());
        Screenshot(bAlt ? "alt-drag-against-wall" : "drag-through-wall");
        Release();
        if (bAlt)
            KeyUp(Qt::Key_Alt);
        Step(2);
        return Wanted;
    }
};

// With Left Alt held, a model dragged by the gizmo towards a wall stops where its box meets the wall while a magenta
// box shows where the pointer would take it; without Alt it passes through the wall.
TEST_F(AltDrag, AModelDraggedWithAltStopsAtTheWallAndWithoutItPassesThrough)
{
    EnterFlatIn3D();
    PlaceFromLibrary("床", OnFloor(0.3, 0.6));
    AElementActorLibrary& Bed = Model();
    ClickInScene(OnScreen(Bounds(Bed).GetCenter()));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList(), std::vector<AElementActor*>{&Bed});
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    const FBox Start = Bounds(Bed);
    const FVector StartLocation = Bed.LocationParam->Value;

    const FBox Wanted = DragIntoTheWall(true);
    ASSERT_TRUE(Wanted.bIsValid) << "the outline follows the pointer";
    EXPECT_LT(Wanted.Min.y, FlatMin.y) << "into the wall";
    const FBox Stopped = Bounds(Bed);
    EXPECT_LT(Stopped.Min.y, Start.Min.y - 10) << "the model moved towards the wall";
    EXPECT_GT(Stopped.Min.y, FlatMin.y) << "but stays in front of it";
    EXPECT_LT(Stopped.Min.y, FlatMin.y + 30) << "where its box meets the wall's face";
    EXPECT_NEAR(Stopped.Min.x, Start.Min.x, 0.01);
    EXPECT_NEAR(Stopped.Min.z, Start.Min.z, 0.01);
    Advance(2);
    EXPECT_FALSE(Outline(Bed).bIsValid) << "the outline goes with the drag";

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_TRUE(Math::IsNearlyEqual(Bed.LocationParam->Value, StartLocation)) << "the drag is one undo step";
    DragIntoTheWall(false);
    EXPECT_LT(Bounds(Bed).Min.y, FlatMin.y) << "without Alt the model passes through the wall";
}

} // namespace

namespace {

// Pixels of a colour within a square of the half width, in window points, round a point of the window.
int PixelsNear(const QImage& Picture, QPoint At, int WindowWidth, int HalfWidth,
               const std::function<bool(const QColor&)>& IsOfColour)
{
    const double Scale = static_cast<double>(Picture.width()) / WindowWidth;
    const int Radius = static_cast<int>(HalfWidth * Scale);
    const QPoint Centre(static_cast<int>(At.x() * Scale), static_cast<int>(At.y() * Scale));
    int Count = 0;
    for (int Y = Centre.y() - Radius; Y <= Centre.y() + Radius; ++Y)
        for (int X = Centre.x() - Radius; X <= Centre.x() + Radius; ++X)
            Count += Picture.valid(X, Y) && IsOfColour(Picture.pixelColor(X, Y));
    return Count;
}

// Pixels of the highlight's yellow within a small square round a point of the window.
int LitPixelsNear(const QImage& Picture, QPoint At, int WindowWidth)
{
    return PixelsNear(Picture, At, WindowWidth, 12, [](const QColor& Colour) {
        return Colour.red() > 200 && Colour.green() > 200 && Colour.blue() < 90;
    });
}

// Pixels of a clear blue, the ring about Z's colour, within a small square round a point of the window.
int BluePixelsNear(const QImage& Picture, QPoint At, int WindowWidth)
{
    return PixelsNear(Picture, At, WindowWidth, 6,
                      [](const QColor& Colour) { return Colour.blue() - Colour.red() > 60; });
}

double Pixels(QPoint From, QPoint To)
{
    return std::hypot(To.x() - From.x(), To.y() - From.y());
}

// Near or far, in 3D or in the plan, the handles are as large on the screen, and the one under the pointer turns
// yellow.
TEST_F(GizmoJourney, HandlesKeepTheirSizeOnScreenAndLightUpUnderThePointerIn3DAndInThePlan)
{
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
    Step(2);
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    const FVector Centre = Gizmo().GetCollisionRoot()->GetComponentLocation();
    const FVector Away(-300, -200, 220);
    const auto ArrowFrom = [&](const FVector& Eye) {
        AMainCharacter::Get()->InitSceneCamera(Eye, Centre - Eye, 70);
        Step(3);
        return Pixels(OnScreen(Gizmo().GetCollisionRoot()->GetComponentLocation()),
                      OnScreen(HandleCentre(GizmoAxis::X)));
    };
    const double Near = ArrowFrom(Centre + Away);
    const double Far = ArrowFrom(Centre + Away * 2.0);
    EXPECT_GT(Near, 20);
    EXPECT_NEAR(Far / Near, 1, 0.1) << Near << " px near, " << Far << " px far";

    const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
    const int Dim = LitPixelsNear(Screenshot("gizmo-far"), Arrow, Window().width());
    MoveTo(Arrow + QPoint(3, 3));
    MoveTo(Arrow);
    Step(2);
    ASSERT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::X);
    EXPECT_GT(LitPixelsNear(Screenshot("gizmo-far-lit"), Arrow, Window().width()), Dim + 20);
    MoveTo(Arrow + QPoint(150, 150));
    Step(2);

    // In the plan the picked chair is framed, with the ring of the turning gizmo round it.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Step(3);
    const QPoint OnChair = OnScreen(Chair().GetActorLocation());
    MoveTo(OnChair);
    Click(OnChair);
    ASSERT_TRUE(WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == &Chair(); }));
    Step(3);
    ASSERT_EQ(Gizmo().GetMode(), GizmoMode::Rotate);
    const auto RingPixels = [&] {
        const FVector Middle = Gizmo().GetCollisionRoot()->GetComponentLocation();
        return Pixels(OnScreen(Middle), OnScreen(Middle + FVector(53 * Gizmo().GetState()->DrawScale.x, 0, 0)));
    };
    const auto Metre = [&] { return Pixels(OnScreen(FVector(0)), OnScreen(FVector(100, 0, 0))); };
    const double Ring = RingPixels();
    const double Before = Metre();
    MoveTo(OnChair + QPoint(200, 120));
    TurnWheel(3);
    Step(3);
    ASSERT_GT(std::abs(Metre() - Before), Before * 0.1) << "the plan was zoomed";
    EXPECT_NEAR(RingPixels() / Ring, 1, 0.1) << "the ring keeps its size";

    const QPoint Middle = OnScreen(Gizmo().GetCollisionRoot()->GetComponentLocation());
    // On the ring at an angle clockwise from its top, as the screen shows it.
    const auto OnRing = [&](double Degrees) {
        const double Radius = RingPixels();
        const double Radians = glm::radians(Degrees);
        return Middle + QPoint(static_cast<int>(std::lround(Radius * std::sin(Radians))),
                               static_cast<int>(std::lround(-Radius * std::cos(Radians))));
    };
    // The quarter of the ring that faces the camera, up and to the right, answers the pointer.
    const QPoint Facing = OnRing(45);
    const QImage PlanRest = Screenshot("gizmo-plan");
    const int PlanDim = LitPixelsNear(PlanRest, Facing, Window().width());
    // The whole ring shows, and the quarter that answers is the one drawn in its colour.
    const int FacingBlue = BluePixelsNear(PlanRest, Facing, Window().width());
    for (const double Degrees : {135.0, 225.0, 315.0})
        EXPECT_GT(FacingBlue, 3 * BluePixelsNear(PlanRest, OnRing(Degrees), Window().width()) + 20) << Degrees;
    MoveTo(Facing + QPoint(2, 2));
    MoveTo(Facing);
    Step(2);
    EXPECT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::Z);
    EXPECT_GT(LitPixelsNear(Screenshot("gizmo-plan-lit"), Facing, Window().width()), PlanDim + 10);
    for (const double Degrees : {135.0, 225.0, 315.0}) {
        const QPoint At = OnRing(Degrees);
        MoveTo(At + QPoint(2, 2));
        MoveTo(At);
        Step(2);
        EXPECT_NE(Gizmo().GetState()->CurrentAxis, GizmoAxis::Z) << Degrees;
    }
}

} // namespace

namespace {

// Escape, or a second button, in the middle of a drag puts back what the drag moved and leaves no step behind; the
// release that follows moves nothing.
struct BrokenOffDrag : GizmoJourney {
    void SelectChair()
    {
        Click(Find<UOutlineObjectView>([](UOutlineObjectView& Row) { return Row.GetOwnObject() != nullptr; }));
        Step(2);
        ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1u);
    }

    // Holds the button from the spot and moves on by steps; true when the chair moved.
    bool DragFrom(QPoint Spot)
    {
        const FVector Before = Chair().LocationParam->Value;
        MoveTo(Spot);
        Step(2);
        Press();
        for (int Each = 1; Each <= 4; ++Each) {
            MoveTo(Spot + QPoint(20 * Each, 4 * Each));
            Step();
        }
        Step();
        return !Math::IsNearlyEqual(Chair().LocationParam->Value, Before);
    }

    void ExpectPutBackOnRelease(QPoint Spot, const FVector& Start)
    {
        EXPECT_TRUE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start)) << "put back at once";
        EXPECT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1u) << "the chair stays selected";
        MoveTo(Spot + QPoint(140, 30));
        Step();
        Release();
        Step(2);
        EXPECT_TRUE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start)) << "the release moves nothing";
        EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "nothing changed outside the undo history";
    }
};

TEST_F(BrokenOffDrag, EscapeDuringAnArrowDragPutsTheChairBackAndKeepsItSelected)
{
    SelectChair();
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    ASSERT_FALSE(UStackModule::Get()->IsNeedSave());
    const FVector Start = Chair().LocationParam->Value;
    const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
    MoveTo(Arrow + QPoint(3, 3));
    ASSERT_TRUE(DragFrom(Arrow));
    ASSERT_TRUE(Gizmo().IsDragging());
    Screenshot("gizmo-drag-before-escape");
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_FALSE(Gizmo().IsDragging());
    EXPECT_TRUE(Gizmo().IsActive());
    ExpectPutBackOnRelease(Arrow, Start);
    Screenshot("gizmo-drag-escaped");

    // A drag that runs to its release is still one step.
    Drag(Arrow, Arrow + QPoint(80, 10));
    Step(2);
    ASSERT_FALSE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start));
    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_TRUE(Math::IsNearlyEqual(Chair().LocationParam->Value, Start));
}

TEST_F(BrokenOffDrag, EscapeOrTheRightButtonDuringASurfaceDragPutsTheChairBack)
{
    SelectChair();
    Tap(Qt::Key_G);
    Step(3);
    ASSERT_FALSE(Gizmo().IsActive());
    ASSERT_FALSE(UStackModule::Get()->IsNeedSave());
    const FVector Start = Chair().LocationParam->Value;
    const QPoint OnChair = OnScreen(Chair().GetActorBounds(true).GetCenter());
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Escape" : "the right button");
        ASSERT_TRUE(DragFrom(OnChair));
        if (bEscape) {
            Tap(Qt::Key_Escape);
        } else {
            Press(Qt::RightButton);
            Step();
            Release(Qt::RightButton);
        }
        Step(2);
        ExpectPutBackOnRelease(OnChair, Start);
    }
}

} // namespace
