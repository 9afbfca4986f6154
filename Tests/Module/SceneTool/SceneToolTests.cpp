#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainViewportClient.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Tests/Support/Printers.h"

namespace {

class AGizmoGameMode : public AGameModeBase {
public:
    AGizmoGameMode()
    {
        CreateComponent<UDelayCallModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
        CreateComponent<USolutionModule>();
        CreateComponent<USceneToolModule>();
    }
};

// The camera stands at the origin and looks along +X; elements stand 500 cm ahead of it.
class Gizmo : public testing::Test {
protected:
    Gizmo()
    {
        App.GetWindow().resize(800, 600);
        USceneToolModule::Get()->Init();
    }

    AElementActor* Box(const FVector& Location, const FVector& Rotation = FVector(0)) const
    {
        AElementActor* Actor = Elements.NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
        Outline.RegisterActor(Actor, "box");
        AElementActor::OfferValue(*Actor->LocationParam, Location);
        AElementActor::OfferValue(*Actor->RotateParam, Rotation);
        return Actor;
    }

    void Select(std::initializer_list<AElementActor*> Actors) const
    {
        Outline.ClearSelect();
        for (AElementActor* Actor : Actors)
            Outline.DoSelect(Outline.FindElement(Actor), EOutlineSelectMode::Toggle);
    }

    FSceneView View() const { return App.GetWorld()->GetFirstPlayerController()->GetSceneView(); }

    // One frame of drawing, which also sizes the handles for the screen.
    FPrimitiveDrawInterface Draw(const FSceneView& InView) const
    {
        FPrimitiveDrawInterface Drawer;
        Tool.Render(InView, Drawer);
        return Drawer;
    }

    void PointAt(const FVector& Point) const
    {
        Input.ViewMousePosition = View().Project(Point).value_or(FVector2D(-1));
    }

    void PointAt(const FVector2D& Pixel) const { Input.ViewMousePosition = Pixel; }

    // A point of a handle of the current mode, in the world: its box's centre.
    FVector HandleCentre(int Axes) const
    {
        for (ISceneToolDragInterface* Handle : Tool.GetHandles())
            if (Handle->GizmoMode == Tool.GetMode() && Handle->HandleAxes == Axes)
                return Handle->GetHandleComponent().GetComponentLocation();
        return FVector(0);
    }

    // Drags from a point on the screen to another, as the scene's input work does.
    void DragOnScreen(const FVector2D& From, const FVector2D& To, int Steps = 4) const
    {
        PointAt(From);
        ASSERT_TRUE(Tool.UpdateHover());
        ASSERT_TRUE(Tool.HandleDrag(0));
        for (int Step = 1; Step <= Steps; ++Step) {
            PointAt(From + (To - From) * (double(Step) / Steps));
            Tool.HandleDrag(1);
        }
        EXPECT_TRUE(Tool.HandleDrag(2));
    }

    static void Undo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionUndo); }

    Engine App{{.GameMode = FProjectClasses::Make<AGizmoGameMode>}};
    UElementModule& Elements = *UElementModule::Get();
    UOutlineModule& Outline = *UOutlineModule::Get();
    UInputModule& Input = *UInputModule::Get();
    UStackModule& Stack = *UStackModule::Get();
    ASceneToolGizmo& Tool = *USceneToolModule::Get()->GetGizmo();
};

FVector2D ScreenOf(const FSceneView& View, const FVector& Point)
{
    return View.Project(Point).value_or(FVector2D(std::nan("")));
}

TEST(GizmoHandles, LimitDragsToTheirAxesAndSitAlongThem)
{
    struct Row {
        int Axes;
        FVector AxisVector;
    };
    for (const Row& Case :
         {Row{5, {1, 0, 1}}, Row{3, {1, 1, 0}}, Row{7, {1, 1, 1}}, Row{0, {0, 0, 0}}, Row{8, {0, 0, 0}}})
        EXPECT_EQ(ISceneToolDragInterface::GetAxisVector(Case.Axes), Case.AxisVector) << Case.Axes;

    Engine App{{.GameMode = FProjectClasses::Make<AGizmoGameMode>}};
    ASceneToolGizmo& Tool = *USceneToolModule::Get()->GetGizmo();
    const auto Find = [&](int Mode, int Axes) {
        for (ISceneToolDragInterface* Handle : Tool.GetHandles())
            if (Handle->GizmoMode == Mode && Handle->HandleAxes == Axes)
                return Handle;
        return static_cast<ISceneToolDragInterface*>(nullptr);
    };
    ISceneToolDragInterface& Free = *Find(GizmoMode::Move, GizmoAxis::XYZ);
    Free.HandleAxes = GizmoAxis::XZ;
    EXPECT_EQ(Free.ConstrainDelta({3, 4, 5}), FVector(3, 0, 5));
    EXPECT_EQ(Free.ConstrainDelta(FVector(0)), FVector(0));
    Free.HandleAxes = GizmoAxis::XYZ;

    auto& Arrow = dynamic_cast<USceneToolBoxComponent&>(Find(GizmoMode::Move, GizmoAxis::X)->GetHandleComponent());
    const struct {
        int Axes;
        FVector Extent;
        FVector Location;
    } Boxes[] = {{1, {50, 5, 5}, {50, 0, 0}}, {3, {20, 20, 1}, {20, 20, 0}}, {7, {4, 4, 4}, {0, 0, 0}}};
    for (const auto& Case : Boxes) {
        Arrow.HandleAxes = Case.Axes;
        Arrow.SetHandleExtent(Case.Extent, true);
        EXPECT_EQ(Arrow.GetUnscaledBoxExtent(), Case.Extent);
        EXPECT_EQ(Arrow.GetRelativeTransform().Translation, Case.Location) << Case.Axes;
    }
    Arrow.HandleAxes = GizmoAxis::X;
    auto& Ring = dynamic_cast<USceneToolRotateComponent&>(Find(GizmoMode::Rotate, GizmoAxis::Z)->GetHandleComponent());
    Ring.HandleScale = 40;
    Ring.SetHandleExtent({1, -1, 0}, true);
    EXPECT_EQ(Ring.GetUnscaledBoxExtent(), FVector(20, 20, 0));
    EXPECT_EQ(Ring.GetRelativeTransform().Translation, FVector(20, -20, 0));

    // Turned a quarter about Z, the X arrow runs along the world's Y.
    Tool.GetCollisionRoot()->SetWorldTransform({FRotator{.Yaw = 90}.Quaternion(), FVector(0), FVector(1)});
    const ISceneToolDragInterface& XArrow = *Find(GizmoMode::Move, GizmoAxis::X);
    EXPECT_TRUE(Math::IsNearlyZero(XArrow.ConstrainDelta({10, 0, 0})));
    EXPECT_TRUE(Math::IsNearlyEqual(XArrow.ConstrainDelta({0, 10, 0}), FVector(0, 10, 0)));
}

TEST(GizmoHandles, AcceptOnlyHitsOnWhatIsDrawn)
{
    Engine App{{.GameMode = FProjectClasses::Make<AGizmoGameMode>}};
    ASceneToolGizmo& Tool = *USceneToolModule::Get()->GetGizmo();
    Tool.GetCollisionRoot()->SetWorldTransform({});
    const auto Find = [&](int Mode, int Axes) -> ISceneToolDragInterface& {
        for (ISceneToolDragInterface* Handle : Tool.GetHandles())
            if (Handle->GizmoMode == Mode && Handle->HandleAxes == Axes)
                return *Handle;
        throw std::logic_error("no such handle");
    };
    auto& Ring = dynamic_cast<USceneToolRotateComponent&>(Find(GizmoMode::Rotate, GizmoAxis::Z));
    Ring.HandleScale = 100;
    EXPECT_TRUE(Ring.AcceptsHit({95, 0, 0}));
    EXPECT_FALSE(Ring.AcceptsHit({89, 0, 0}));
    EXPECT_FALSE(Ring.AcceptsHit({101, 0, 0}));

    // The scale mode's plane handle is the triangle in the corner; the move mode's the whole square.
    auto& ScalePlane = dynamic_cast<USceneToolBoxComponent&>(Find(GizmoMode::Scale, GizmoAxis::XY));
    ScalePlane.SetHandleExtent({6, 6, 0}, true);
    EXPECT_TRUE(ScalePlane.AcceptsHit({5, 5, 0}));
    EXPECT_FALSE(ScalePlane.AcceptsHit({7, 7, 0}));
    EXPECT_TRUE(Find(GizmoMode::Move, GizmoAxis::XY).AcceptsHit({7, 7, 0}));
}

TEST_F(Gizmo, KeysShowItSwitchModesAndLockEachModeApart)
{
    const auto Key = [](EInputActionType Action) { UInputModule::Get()->CallKeyAction(Action); };
    int Changes = 0;
    USceneToolModule::Get()->OnGizmoChange.Add(&Tool, [&] { ++Changes; });
    Key(EInputActionType::GizmoScale);
    EXPECT_TRUE(Tool.IsShown());
    EXPECT_EQ(Tool.GetMode(), GizmoMode::Scale);
    const int AfterShow = Changes;
    Key(EInputActionType::GizmoScale);
    EXPECT_EQ(Changes, AfterShow);

    // Scale always works in the element's own axes.
    Key(EInputActionType::GizmoSpace);
    EXPECT_FALSE(Tool.IsLocalSpace());
    Key(EInputActionType::GizmoRotate);
    Key(EInputActionType::GizmoLock);
    EXPECT_TRUE(Tool.IsLocked(GizmoMode::Rotate));
    EXPECT_FALSE(Tool.IsLocked(GizmoMode::Move));
    Key(EInputActionType::GizmoLock);
    EXPECT_FALSE(Tool.IsLocked(GizmoMode::Rotate));

    Key(EInputActionType::GizmoClose);
    EXPECT_FALSE(Tool.IsShown());
    USceneToolModule::Get()->bAllowEdit = false;
    Key(EInputActionType::GizmoTransform);
    EXPECT_FALSE(Tool.IsShown());
    Key(EInputActionType::GizmoClose);
    EXPECT_TRUE(Tool.IsShown());
}

TEST_F(Gizmo, FollowsAUsableSelectionAndRefusesToScaleLights)
{
    AElementActor* A = Box({500, 0, 0});
    Tool.SetShow(true);
    EXPECT_FALSE(Tool.IsActive());
    Select({A});
    EXPECT_TRUE(Tool.IsActive());
    EXPECT_EQ(Tool.GetActorLocation(), FVector(500, 0, 0));
    AElementActor::OfferValue(*A->LocationParam, {520, 0, 0});
    EXPECT_EQ(Tool.GetActorLocation(), FVector(520, 0, 0));

    Outline.DoFreeze(Outline.FindElement(A));
    Select({A});
    EXPECT_FALSE(Tool.IsActive());
    EXPECT_TRUE(Tool.IsHidden());

    AElementActor* Lamp = Elements.NewElement(EElementActorType::Light, FLightInit{});
    Outline.RegisterActor(Lamp, "lamp");
    Select({Lamp});
    Tool.SetMode(GizmoMode::Scale);
    EXPECT_TRUE(Tool.IsModeRefused());
    EXPECT_FALSE(Tool.HandleDrag(0));
    Tool.SetMode(GizmoMode::Move);
    EXPECT_FALSE(Tool.IsModeRefused());
}

TEST_F(Gizmo, HandlesKeepTheirSizeOnScreenAndLightUpUnderThePointer)
{
    AElementActor* A = Box({300, 0, 0});
    Select({A});
    Tool.SetShow(true);
    const auto ArrowPixels = [&] {
        FSceneView Seen = View();
        Draw(Seen);
        Tool._UpdateLocation(true);
        const FTransform Root = Tool.GetCollisionRoot()->GetComponentTransform();
        return glm::length(ScreenOf(Seen, Root.TransformPosition({46, 0, 0})) - ScreenOf(Seen, Root.Translation));
    };
    // The X arrow points at the camera here; from the side it shows its length.
    AElementActor::OfferValue(*A->LocationParam, {300, -100, 0});
    const double Near = ArrowPixels();
    AElementActor::OfferValue(*A->LocationParam, {3000, -1000, 0});
    const double Far = ArrowPixels();
    EXPECT_GT(Near, 20);
    EXPECT_NEAR(Near, Far, 0.5);

    for (const int Mode : {GizmoMode::Move, GizmoMode::Scale}) {
        Tool.SetMode(Mode);
        Draw(View());
        Tool._UpdateLocation(true);
        PointAt(HandleCentre(GizmoAxis::Z));
        ASSERT_TRUE(Tool.UpdateHover()) << Mode;
        EXPECT_EQ(Tool.GetState()->CurrentAxis, GizmoAxis::Z);
        // The highlighted handle wears the highlight colour, which no other handle does.
        const FLinearColor Lit = FLinearColor::FromSrgb(Tool.GetState()->CurrentColor);
        const FVector4f LitCorner(Lit.R, Lit.G, Lit.B, 1);
        const FPrimitiveDrawInterface Drawing = Draw(View());
        EXPECT_TRUE(std::ranges::any_of(Drawing.GetTriangles(EDepthGroup::Foreground, false),
                                        [&](const auto& Corner) { return Corner.Color == LitCorner; }));
        PointAt(FVector2D(5, 5));
        EXPECT_FALSE(Tool.UpdateHover());
        EXPECT_FALSE(std::ranges::any_of(Draw(View()).GetTriangles(EDepthGroup::Foreground, false),
                                         [&](const auto& Corner) { return Corner.Color == LitCorner; }));
    }

    // The plan's orthographic view flattens its own axis, and keeps the size on screen too.
    FSceneView Plan{.Location = {0, 0, 1000},
                    .Rotation = {.Pitch = -90},
                    .ProjectionMode = ECameraProjectionMode::Orthographic,
                    .OrthoWidth = 2000,
                    .Size = QSize(800, 600)};
    Tool.SetMode(GizmoMode::Move);
    Draw(Plan);
    EXPECT_NEAR(Tool.GetState()->DrawScale.x, 2 * 2000.0 / 800, 1e-9);
    EXPECT_EQ(Tool.GetState()->DrawScale.z, 1);
}

TEST_F(Gizmo, AMoveHandleFollowsThePointerAndOneUndoTakesTheDragBack)
{
    AElementActor* A = Box({500, -100, -50});
    Select({A});
    Tool.SetShow(true);
    Draw(View());
    Tool._UpdateLocation(true);
    const FVector Start = A->LocationParam->Value;
    const FVector Grab = HandleCentre(GizmoAxis::Y);
    const FVector2D From = ScreenOf(View(), Grab);
    DragOnScreen(From, From + FVector2D(120, 0));
    // Only y changed, and the grabbed point lies under the pointer again.
    EXPECT_EQ(A->LocationParam->Value.x, Start.x);
    EXPECT_EQ(A->LocationParam->Value.z, Start.z);
    const FVector Moved = Grab + (A->LocationParam->Value - Start);
    EXPECT_NEAR(glm::length(ScreenOf(View(), Moved) - (From + FVector2D(120, 0))), 0, 0.5);

    Undo();
    EXPECT_TRUE(Math::IsNearlyEqual(A->LocationParam->Value, Start));
}

TEST_F(Gizmo, ALockedDragMovesByWholeStepsAndTurnsByWholeSteps)
{
    AElementActor* A = Box({500, 0, -60});
    Select({A});
    Tool.SetShow(true);
    Tool.SetLock(true);
    Draw(View());
    Tool._UpdateLocation(true);
    const FVector2D From = ScreenOf(View(), HandleCentre(GizmoAxis::Y));
    DragOnScreen(From, From + FVector2D(77, 0), 7);
    const double Moved = A->LocationParam->Value.y;
    EXPECT_NE(Moved, 0);
    EXPECT_EQ(std::fmod(Moved, 5.0), 0) << Moved;

    // Seen from above, so that the ring about Z shows its face.
    AElementActor::OfferValue(*A->LocationParam, {500, 0, -300});
    Tool.SetMode(GizmoMode::Rotate);
    Tool.SetLock(true);
    Draw(View());
    Tool._UpdateLocation(true);
    Tool.GetState()->CurrentAxis = 0;
    // Along the Z ring: from its quarter towards the camera, round past 45 degrees.
    const FVector Centre = Tool.GetCollisionRoot()->GetComponentLocation();
    const double Radius = 53 * Tool.GetState()->DrawScale.x;
    const auto OnRing = [&](double Degrees) {
        return ScreenOf(View(), Centre + FRotator{.Yaw = 135 + Degrees}.RotateVector({Radius, 0, 0}));
    };
    PointAt(OnRing(0));
    // The ring's box turns towards the camera as the frame ticks.
    App.StepFrame(0.01f);
    ASSERT_TRUE(Tool.UpdateHover());
    ASSERT_EQ(Tool.GetHoverHandle()->HandleAxes, GizmoAxis::Z);
    ASSERT_TRUE(Tool.HandleDrag(0));
    for (int Degrees = 10; Degrees <= 60; Degrees += 10) {
        PointAt(OnRing(-Degrees));
        Tool.HandleDrag(1);
    }
    Draw(View());
    Tool.HandleDrag(2);
    EXPECT_NEAR(std::abs(Math::NormalizeAxis(A->RotateParam->Value.z)), 45, 1e-6);
    EXPECT_NEAR(std::abs(Tool.GetState()->RotationDelta), 45, 1e-3);
    EXPECT_EQ(Tool.GetState()->LabelText.trimmed(),
              QString::asprintf("%3.2f", Tool.GetState()->RotationDelta).trimmed());
}

TEST_F(Gizmo, ARunningDragEndsAndIsRecordedWhenTheGizmoIsHiddenOnTheWay)
{
    AElementActor* A = Box({500, 0, -50});
    Select({A});
    Tool.SetShow(true);
    Draw(View());
    Tool._UpdateLocation(true);
    const FVector2D From = ScreenOf(View(), HandleCentre(GizmoAxis::Y));
    PointAt(From);
    ASSERT_TRUE(Tool.UpdateHover());
    ASSERT_TRUE(Tool.HandleDrag(0));
    PointAt(From + FVector2D(50, 0));
    Tool.HandleDrag(1);
    EXPECT_NE(A->LocationParam->Value.y, 0);
    Tool.SetShow(false);
    EXPECT_FALSE(Tool.IsDragging());
    EXPECT_FALSE(Tool.HandleDrag(2));
    Undo();
    EXPECT_EQ(A->LocationParam->Value.y, 0);

    // A release that arrives while the gizmo is inactive still ends the drag, and hovering works again.
    Tool.SetShow(true);
    Draw(View());
    Tool._UpdateLocation(true);
    PointAt(ScreenOf(View(), HandleCentre(GizmoAxis::Y)));
    ASSERT_TRUE(Tool.UpdateHover());
    ASSERT_TRUE(Tool.HandleDrag(0));
    Tool.SetMode(GizmoMode::None);
    EXPECT_FALSE(Tool.IsDragging());
    Tool.SetMode(GizmoMode::Move);
    EXPECT_TRUE(Tool.UpdateHover());

    // A press whose release was lost: the next press first records the drag before it.
    const double Before = A->LocationParam->Value.y;
    ASSERT_TRUE(Tool.HandleDrag(0));
    PointAt(ScreenOf(View(), HandleCentre(GizmoAxis::Y)) + FVector2D(40, 0));
    Tool.HandleDrag(1);
    const double Between = A->LocationParam->Value.y;
    ASSERT_NE(Between, Before);
    // No hover runs while a button is held; the handle is still the one pressed.
    ASSERT_TRUE(Tool.HandleDrag(0));
    Tool.HandleDrag(2);
    Undo();
    EXPECT_EQ(A->LocationParam->Value.y, Between);
    Undo();
    EXPECT_EQ(A->LocationParam->Value.y, Before);
}

TEST_F(Gizmo, ScalingSpreadsTurnedElementsAlongTheirOwnAxesAndScalesFlatOnes)
{
    // Two boxes turned a quarter about Z, 100 cm apart along the world's Y, which is their own X; seen from above.
    AElementActor* First = Box({500, 0, -300}, {0, 0, 90});
    AElementActor* Second = Box({500, 100, -300}, {0, 0, 90});
    Select({Second, First});
    ASSERT_EQ(Outline.GetSelectActorList().front(), First);
    Tool.SetShow(true);
    Tool.SetMode(GizmoMode::Scale);
    Draw(View());
    Tool._UpdateLocation(true);
    const FVector2D From = ScreenOf(View(), HandleCentre(GizmoAxis::X));
    const FVector2D To = ScreenOf(View(), HandleCentre(GizmoAxis::X) + FVector(0, 30, 0));
    DragOnScreen(From, To, 3);
    const double Grown = First->ScaleParam->Value.x - 1;
    EXPECT_GT(Grown, 0.05);
    EXPECT_EQ(Second->ScaleParam->Value.x, First->ScaleParam->Value.x);
    // The second moves away from the first along the line that joins them, not sideways.
    EXPECT_NEAR(Second->LocationParam->Value.x, 500, 1e-6);
    EXPECT_NEAR(Second->LocationParam->Value.y, 100 * (1 + Grown), 1e-3);

    // A flat element has no height, and still scales along its other axes.
    auto* Flat = App.GetWorld()->SpawnActor<AElementActorPlaceholder>();
    Flat->CreateComponent<UBoxComponent>()->SetBoxExtent({50, 50, 0});
    Flat->SetRootComponent(Flat->GetComponents<UBoxComponent>().front());
    Flat->GetRootComponent()->RegisterComponent();
    Outline.RegisterActor(Flat, "flat");
    AElementActor::OfferValue(*Flat->LocationParam, {500, 0, -300});
    Select({Flat});
    Draw(View());
    Tool._UpdateLocation(true);
    const FVector2D Across = ScreenOf(View(), HandleCentre(GizmoAxis::XYZ));
    DragOnScreen(Across, Across + FVector2D(30, -30), 3);
    EXPECT_TRUE(Math::IsFinite(Flat->ScaleParam->Value));
    EXPECT_NE(Flat->ScaleParam->Value.x, 1);
}

TEST_F(Gizmo, TheWheelTurnsBySnappedStepsAndMarksTheSolutionChanged)
{
    AElementActor* A = Box({500, 0, 0});
    Select({A});
    Tool.SetShow(true);
    Tool.WheelRotate(1);
    EXPECT_NEAR(A->RotateParam->Value.z, 10, 1e-9);
    EXPECT_TRUE(Stack.IsNeedSave());
    EXPECT_FALSE(Stack.CanUndo());

    Tool.SetMode(GizmoMode::Rotate);
    Tool.SetLock(true);
    for (int Notch = 0; Notch < 5; ++Notch)
        Tool.WheelRotate(1);
    EXPECT_NEAR(A->RotateParam->Value.z, 55, 1e-9);
}

TEST_F(Gizmo, AnAxisAlongTheViewAndAZeroScaleGiveNoNaN)
{
    // The X arrow points straight at the camera, and the box has been scaled to nothing.
    AElementActor* A = Box({500, 0, 0});
    AElementActor::OfferValue(*A->ScaleParam, FVector(0));
    Select({A});
    Tool.SetShow(true);
    for (const int Mode : {GizmoMode::Move, GizmoMode::Rotate, GizmoMode::Scale}) {
        Tool.SetMode(Mode);
        const FPrimitiveDrawInterface Drawn = Draw(View());
        for (const auto& Corner : Drawn.GetTriangles(EDepthGroup::Foreground, false))
            ASSERT_TRUE(Math::IsFinite(Corner.Position)) << Mode;
        const SceneToolGizmoState& S = *Tool.GetState();
        EXPECT_TRUE(Math::IsFinite(S.XAxisDir) && Math::IsFinite(S.YAxisDir) && Math::IsFinite(S.ZAxisDir));
        Tool._UpdateLocation(true);
        PointAt(FVector2D(400, 300));
        if (Tool.UpdateHover() && Tool.HandleDrag(0)) {
            PointAt(FVector2D(430, 280));
            Tool.HandleDrag(1);
            Tool.HandleDrag(2);
        }
        EXPECT_TRUE(Math::IsFinite(A->LocationParam->Value) && Math::IsFinite(A->RotateParam->Value) &&
                    Math::IsFinite(A->ScaleParam->Value))
            << Mode;
    }
}

TEST_F(Gizmo, TheViewportTakesTheNewGizmoAfterALevelReload)
{
    UMainViewportClient Client;
    const auto Shown = [&] {
        UOutlineModule::Get()->RegisterActor(
            UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box}), "box");
        UOutlineModule::Get()->DoSelect(UOutlineModule::Get()->GetTopFolder()->GetChildren().front());
        USceneToolModule::Get()->GetGizmo()->SetShow(true);
        FPrimitiveDrawInterface Drawer;
        Client.Draw(View(), Drawer);
        return !Drawer.GetTriangles(EDepthGroup::Foreground, false).empty();
    };
    EXPECT_TRUE(Shown());
    App.RequestLevelReload();
    App.StepFrame(0.01f);
    USceneToolModule::Get()->Init();
    EXPECT_TRUE(Shown());
}

} // namespace
