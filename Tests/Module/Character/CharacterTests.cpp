#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Character/SpringArmComponent.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/Input/ViewportInput.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Support/Obstacles.h"
#include "Tests/Support/Printers.h"

#include <QTest>

namespace {

using enum ECharacterRoamType;

constexpr double EyeHeight = UCharacterMovementComponent::EyeHeight;

class ACameraGameMode : public AGameModeBase {
public:
    ACameraGameMode()
    {
        DefaultPawnClass = FProjectClasses::Make<AMainCharacter>;
        CreateComponent<UElementModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<USceneModule>();
    }
};

struct PlanWork : InputWork {
    void Drag(EInputButton, EDragPhase Phase) override
    {
        if (Phase == EDragPhase::End)
            AMainCharacter::Get()->EndCanvasDrag();
    }
};

class Character : public testing::Test {
protected:
    Character()
    {
        App.GetWindow().resize(1000, 500);
        Me.Init();
        USceneModule::Get()->ActivateWork();
    }

    static void EnterPlan() { UInputModule::Get()->SetNowWork(EInputWorkType::Home, std::make_shared<PlanWork>()); }

    void Run(double Seconds)
    {
        for (int Frame = 0; Frame < std::round(Seconds / FrameSeconds) || !Queue.IsEmpty(); ++Frame)
            App.StepFrame(FrameSeconds);
    }

    void Hold(const QString& Key, double Seconds)
    {
        Queue.AddPress({Key});
        Run(Seconds);
        Queue.AddRelease({Key});
        Run(0);
    }

    void Wheel(double Notches)
    {
        Queue.AddWheel(Notches);
        Run(0);
    }

    void RightDrag(QPoint From, QPoint By)
    {
        QWindow* Window = App.GetWindow().windowHandle();
        QTest::mousePress(Window, Qt::RightButton, {}, From);
        for (int Half = 1; Half <= 2; ++Half) {
            QTest::mouseMove(Window, From + By * Half / 2);
            Run(2 * FrameSeconds);
        }
        QTest::mouseRelease(Window, Qt::RightButton, {}, From + By);
        Run(0);
    }

    float FrameSeconds = 1.0F / 60;
    Engine App{{.GameMode = FProjectClasses::Make<ACameraGameMode>}};
    UWorld& World = *App.GetWorld();
    InputQueue& Queue = App.GetInput().GetQueue();
    AMainCharacter& Me = *AMainCharacter::Get();
    APlayerController& Player = *Me.GetController();
};

TEST_F(Character, KeysMoveByTheFrameTimeLevelWhateverThePitch)
{
    EXPECT_EQ(Me.RoamMoveSpeed, 300) << "begin play keeps a speed that is not zero";
    FrameSeconds = 0.5;
    int Announced = 0;
    Me.OnLocationChange.Add(&Me, [&](const FVector&) { ++Announced; });
    const struct {
        const char* Key;
        double Pitch;
        FVector Moved;
    } Cases[] = {{"E", 0, {0, 0, 150}}, {"W", -30, {150, 0, 0}}, {"D", 60, {0, 150, 0}}, {"W", -90, {0, 0, 0}}};
    for (const auto& Case : Cases) {
        Me.SetControlRotation({.Pitch = Case.Pitch});
        const FVector Before = Me.GetActorLocation();
        Announced = 0;
        Hold(Case.Key, 0.5);
        EXPECT_THAT(Me.GetActorLocation() - Before, IsNear(Case.Moved, 1e-6)) << Case.Key << " at " << Case.Pitch;
        EXPECT_GE(Announced, 1) << "also a move that finds no way is announced";
    }
}

TEST_F(Character, LookingDependsOnThePointersWayAndNotOnTheFrameRate)
{
    for (const float Seconds : {1.0F / 60, 1.0F / 6}) {
        FrameSeconds = Seconds;
        Me.SetControlRotation({});
        RightDrag({300, 200}, {244, 0});
        EXPECT_NEAR(Me.GetControlRotation().Yaw, 20, 0.1);
        EXPECT_TRUE(Player.IsMouseCursorShown());
        EXPECT_THAT(Player.GetMousePosition(), IsNear(FVector2D(305, 200)));
    }
    RightDrag({300, 100}, {0, 124});
    EXPECT_NEAR(Me.GetControlRotation().GetNormalized().Pitch, -10, 0.1);

    Me.bLockPitch = true;
    RightDrag({300, 100}, {0, 124});
    EXPECT_NEAR(Me.GetControlRotation().GetNormalized().Pitch, -10, 0.1);
}

TEST_F(Character, ARightClickStartsNoLook)
{
    QTest::mousePress(App.GetWindow().windowHandle(), Qt::RightButton, {}, {300, 200});
    QTest::mouseMove(App.GetWindow().windowHandle(), {304, 200});
    Run(0.1);
    EXPECT_FALSE(Me.EndRoamLook());
    QTest::mouseRelease(App.GetWindow().windowHandle(), Qt::RightButton, {}, {304, 200});
}

TEST_F(Character, TheWheelSuitsTheRoamType)
{
    const struct {
        ECharacterRoamType Type;
        double Notches;
        double CameraX;
    } Cases[] = {{Bird, 3, -700}, {Bird, 50, -10}, {Bird, -2000, -100'000}, {Third, -2, -300}, {Third, -50, -1000},
                 {First, 2, 0},   {Fly, 2, 200}};
    for (const auto& Case : Cases) {
        Me.SetRoamType(Case.Type);
        Wheel(Case.Notches);
        EXPECT_THAT(Player.GetSceneView().Location, IsNear(FVector(Case.CameraX, 0, 170))) << Case.Notches;
    }
}

TEST_F(Character, EachRoamTypeKeepsItsOwnArmAndWayOfMoving)
{
    USpringArmComponent& Arm = Me.GetSpringArm();
    UCharacterMovementComponent& Movement = Me.GetCharacterMovement();
    using enum EMovementMode;
    const struct {
        ECharacterRoamType Type;
        double ArmAfterwards;
        double Arm;
        bool bCollisionTest;
        EMovementMode Mode;
    } Cases[] = {{Third, 400, 100, true, Walking},  {First, 0, 0, false, Walking}, {Third, 400, 400, true, Walking},
                 {Bird, 2500, 1000, false, Flying}, {Fly, 0, 0, false, Flying},    {Bird, 2500, 2500, false, Flying}};
    for (const auto& Case : Cases) {
        Me.SetRoamType(Case.Type);
        EXPECT_EQ(Arm.GetTargetArmLength(), Case.Arm) << static_cast<int>(Case.Type);
        EXPECT_EQ(Arm.GetDoCollisionTest(), Case.bCollisionTest) << static_cast<int>(Case.Type);
        EXPECT_EQ(Movement.GetMovementMode(), Case.Mode) << static_cast<int>(Case.Type);
        Arm.SetTargetArmLength(Case.ArmAfterwards);
    }

    Movement.SetMovementMode(Walking);
    Me.SetRoamType(Bird);
    EXPECT_EQ(Movement.GetMovementMode(), Walking) << "the same type again changes nothing";
    Me.SetRoamType(Bird, true);
    EXPECT_EQ(Movement.GetMovementMode(), Flying) << "unless it is forced";
    EXPECT_EQ(Arm.GetTargetArmLength(), 2500);
}

TEST_F(Character, TheBirdsEyeViewClearsTheWayToItsPivot)
{
    AElementActor* Wall =
        UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
    Wall->SetActorTransform({.Translation = {-505, 0, 0}, .Scale3D = {0.1, 4, 2.7}});
    Me.SetRoamType(Bird);
    Wheel(1);
    EXPECT_TRUE(Wall->bSeeThrough);
    Wheel(8);
    EXPECT_TRUE(Wall->bSeeThrough) << "a sweep that meets nothing changes nothing";
    Me.SetRoamType(Third);
    EXPECT_FALSE(Wall->bSeeThrough);

    Wheel(-9);
    EXPECT_NEAR(Player.GetSceneView().Location.x, -488, 0.01) << "the camera behind a walker stays in the room";
}

TEST_F(Character, AWalkerFallsClimbsStepsAndSlidesAlongWalls)
{
    SpawnBlock(World, {{-100, -900, -110}, {900, 900, -100}});
    SpawnBlock(World, {{100, -900, -100}, {900, 900, -82}});
    SpawnBlock(World, {{130, -900, -100}, {900, 900, -64}});
    SpawnBlock(World, {{300, -900, -100}, {310, 900, 300}});
    for (const float Seconds : {1.0F / 60, 1.0F / 2}) {
        FrameSeconds = Seconds;
        Me.SetActorLocation({0, 0, 170});
        Me.SetControlRotation({.Pitch = -30});
        Me.SetRoamType(First, true);
        Run(1);
        EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(0, 0, EyeHeight - 100)));

        Hold("W", 5);
        EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(275, 0, EyeHeight - 64), 0.2));
        Me.SetControlRotation({.Yaw = 30});
        Hold("W", 2);
        EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(275, 300, EyeHeight - 64), 0.5));
    }
}

TEST_F(Character, AWalkerPassesADoorButNoTableAndDoesNotFallIntoNothing)
{
    Me.SetRoamType(First);
    Run(2);
    EXPECT_EQ(Me.GetActorLocation().z, 170);

    SpawnBlock(World, {{-100, -900, -10}, {900, 900, 0}});
    SpawnBlock(World, {{100, -900, 0}, {124, -35, 270}});
    SpawnBlock(World, {{100, 35, 0}, {124, 900, 270}});
    SpawnBlock(World, {{100, -35, 200}, {124, 35, 270}});
    SpawnBlock(World, {{300, -100, 70}, {400, 100, 75}});
    Hold("W", 5);
    EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(275, 0, EyeHeight), 0.2));
}

// A flyer is a ball of the walker's radius around the eyes, whether moved by the keys or the wheel, and slides along
// what it meets; the bird's-eye camera tilts onto the ground rather than under it, and its pivot stays above it.
TEST_F(Character, AFlyerStopsAtWallsAndTheOrbitAtTheGround)
{
    constexpr double Radius = UCharacterMovementComponent::BodyRadius;
    SpawnBlock(World, {{300, -900, -100}, {310, 900, 300}});
    SpawnBlock(World, {{-900, -900, -100}, {900, -300, 300}});
    Me.SetControlRotation({.Yaw = 30});
    Hold("W", 2);
    EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(300 - Radius, 300 * 2 * 0.5, 170), 0.5));
    Me.SetActorLocation({0, 0, 170});
    Me.SetControlRotation({.Yaw = 270});
    Wheel(5);
    EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(0, -300 + Radius, 170), 0.5));
    Me.SetActorLocation({0, 0, 170});
    Hold("Q", 1);
    EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(0, 0, AMainCharacter::GroundClearance), 0.01));

    Me.SetActorLocation({0, 0, 170});
    Me.SetRoamType(Bird);
    RightDrag({300, 450}, {0, -400});
    EXPECT_NEAR(Player.GetSceneView().Location.z, AMainCharacter::GroundClearance, 0.01);
    Wheel(-5);
    EXPECT_NEAR(Player.GetSceneView().Location.z, AMainCharacter::GroundClearance, 0.01) << "zoomed out along it";
}

TEST_F(Character, EachWorkFindsItsCameraAgain)
{
    Me.InitSceneCamera({10, 20, 300}, {0, 2, 0}, 60);
    Me.SetRoamType(Bird);
    Wheel(4);
    const FSceneView Scene = Player.GetSceneView();
    EXPECT_THAT(Scene.Location, IsNear(FVector(10, -580, 300)));

    EnterPlan();
    EXPECT_THAT(Player.GetSceneView().Location, IsNear(FVector(0, 0, 1000)));
    EXPECT_THAT(*Player.ProjectWorldToScreen({200, 100, 0}), IsNear(FVector2D(600, 300))) << "X right, Y down";
    Hold("W", 0.1);
    Hold("D", 0.05);
    const FVector Panned = Me.GetActorLocation();
    EXPECT_THAT(Panned, IsNear(FVector(100, -200, 1000), 0.01));

    USceneModule::Get()->ActivateWork();
    EXPECT_EQ(Me.GetRoamType(), Bird);
    EXPECT_THAT(Player.GetSceneView().Location, IsNear(Scene.Location));
    EXPECT_TRUE(Player.GetSceneView().IsPerspective());
    EnterPlan();
    EXPECT_EQ(Me.GetActorLocation(), Panned);
}

TEST_F(Character, ThePlanStaysUnderThePointerWhileDraggedAndZoomed)
{
    FrameSeconds = 1.0F / 6;
    EnterPlan();
    const FVector Grabbed = Player.DeprojectScreenPosition({300, 100})->Origin;
    RightDrag({300, 100}, {200, 150});
    EXPECT_THAT(*Player.ProjectWorldToScreen(Grabbed), IsNear(FVector2D(500, 250), 0.01));

    const FVector Pointed = UInputModule::Get()->DeprojectMouse()->Origin;
    // Each notch takes the same share of the width, whatever the width.
    const double Notch = std::exp(-0.25);
    for (const auto& [Notches, Width] : {std::pair{3.0, 2000 * std::pow(Notch, 3)},
                                         {1.0, 2000 * std::pow(Notch, 4)},
                                         {50.0, 100.0},
                                         {1.0, 100.0},
                                         {-500.0, 20'000.0}}) {
        Wheel(Notches);
        EXPECT_NEAR(Me.GetCamera().GetOrthoWidth(), Width, 1e-3);
        EXPECT_THAT(UInputModule::Get()->DeprojectMouse()->Origin, IsNear(Pointed));
    }
    EXPECT_FLOAT_EQ(Me.GetPixelWorldSize(Pointed), 40);
}

TEST_F(Character, FocusFramesTheWholeRegion)
{
    Me.FocusSceneBox({{0, 0, 0}, {200, 100, 200}});
    EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(100 - 300, 50, 100)));

    EnterPlan();
    for (const auto& [Size, Width] : {std::pair{FVector2D(400, 300), 800}, {{100, 600}, 1200}, {{0.5, 0.5}, 1200}}) {
        Me.FocusPlanRegion({50, 60}, Size);
        EXPECT_EQ(Me.GetCamera().GetOrthoWidth(), Width);
        EXPECT_THAT(Me.GetActorLocation(), IsNear(FVector(50, 60, 1000)));
    }
}

TEST_F(Character, TheFocusKeyFramesTheSelectionOrElseEveryElement)
{
    UOutlineModule& Outline = *UOutlineModule::Get();
    const auto Add = [&](const FBox& Box) {
        AElementActor* Block =
            UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{EElementSketchType::Box});
        // A sketch box stands on its origin.
        const FVector Base(Box.GetCenter().x, Box.GetCenter().y, Box.Min.z);
        Block->SetActorTransform({.Translation = Base, .Scale3D = Box.GetSize() / 100.0});
        Outline.RegisterActor(Block, "Block");
        return Block;
    };
    Add({{0, 0, 0}, {200, 100, 200}});
    AElementActor* Far = Add({{1000, 1000, 0}, {1010, 1010, 10}});
    auto* Lamp = World.SpawnActor<AElementActorPlaceholder>();
    Lamp->ElementType = EElementActorType::Light;
    Lamp->LocationParam->Value = {500, -500, 250};
    Outline.RegisterActor(Lamp, "Lamp");
    Me.SetControlRotation({});

    Hold("F", 0);
    const FBox All({0, -550, 0}, {1010, 1010, 300});
    const double Distance = glm::length(All.GetSize()) / 2 * 2;
    EXPECT_THAT(Me.GetActorLocation(), IsNear(All.GetCenter() - FVector(Distance, 0, 0), 0.01))
        << "the camera's view is twice as wide as high";

    for (const auto& [Selected, Distance] :
         {std::pair<AElementActor*, double>{Lamp, std::sqrt(3.0) * 100}, {Far, 20.0}}) {
        Outline.DoSelectByActor(Selected);
        Hold("F", 0);
        const FVector Centre = Selected == Lamp ? Lamp->LocationParam->Value : FVector(1005, 1005, 5);
        EXPECT_THAT(Me.GetActorLocation(), IsNear(Centre - FVector(Distance, 0, 0), 0.01));
    }
}

} // namespace
