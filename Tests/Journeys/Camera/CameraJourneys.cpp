#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "VeloraCanvas/Project.h"

#include <QProcess>

namespace {

// The viewport without the interface over it.
struct Camera : Journey {
    void SetUp() override
    {
        FProjectClasses Classes = RegisterProject();
        Classes.HUD = FProjectClasses::Make<AHUD>;
        Start(std::move(Classes));
        ASSERT_TRUE(WaitUntil([] { return AMainGameMode::Get()->bCanBuildView; }));
        AMainGameMode::Get()->StartSolutionLoad(LoadStart::DiscardCache);
        ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() != EInputWorkType::Global; }));
        // An empty solution opens in the plan.
        USceneModule::Get()->ActivateWork();
        ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Scene);
    }

    static AMainCharacter& Me() { return *AMainCharacter::Get(); }
    static APlayerController& Player() { return *Me().GetController(); }
    static FVector Eye() { return Player().GetSceneView().Location; }

    // Input that goes through the display server, which alone knows scan codes and can move the cursor.
    static void Desktop(const QString& Command) { ASSERT_EQ(QProcess::execute("xdotool", Command.split(' ')), 0); }
};

TEST_F(Camera, FliesLevelAndComesBackToItsOrbit)
{
    Drag({600, 300}, {600, 540}, Qt::RightButton);
    EXPECT_LT(Me().GetControlRotation().GetNormalized().Pitch, -15);
    const FVector Before = Eye();
    KeyDown(Qt::Key_W);
    Step(59);
    KeyUp(Qt::Key_W);
    // Three metres in a second: a room is crossed in a second or two.
    EXPECT_THAT(Eye() - Before, IsNear(FVector(300, 0, 0), 0.01));

    Me().SetRoamType(ECharacterRoamType::Bird);
    TurnWheel(3);
    EXPECT_NEAR(glm::distance(Eye(), Me().GetActorLocation()), 700, 0.01);
    Me().SetRoamType(ECharacterRoamType::Fly);
    EXPECT_THAT(Eye(), IsNear(Me().GetActorLocation()));
    Me().SetRoamType(ECharacterRoamType::Bird);
    EXPECT_NEAR(glm::distance(Eye(), Me().GetActorLocation()), 700, 0.01);
}

TEST_F(Camera, TheRealPointerLooksAroundPastTheScreensEdgeAndComesBack)
{
    const double Scale = Window().devicePixelRatio();
    const auto MoveRight = [&](int Pixels) { Desktop(QString("mousemove_relative %1 0").arg(Pixels * Scale)); };
    Desktop(QString("mousemove %1 %1 mousedown 3").arg(300 * Scale));
    MoveRight(5);
    ASSERT_TRUE(WaitUntil([] { return !Player().IsMouseCursorShown(); }));
    for (int Turn = 1; Turn <= 20; ++Turn) {
        MoveRight(120);
        ASSERT_TRUE(WaitUntil([&] { return Me().GetControlRotation().Yaw > Turn * 10 - 1; }));
        QGuiApplication::sync();
    }
    Desktop("mouseup 3");
    ASSERT_TRUE(WaitUntil([] { return Player().IsMouseCursorShown(); }));
    EXPECT_NEAR(Me().GetControlRotation().Yaw, 200, 0.2);
    EXPECT_EQ(Window().mapFromGlobal(QCursor::pos()), QPoint(305, 300));

    Desktop("keydown 105 keydown 50");
    ASSERT_TRUE(WaitUntil([] { return Player().IsInputKeyDown(EKeys::LeftShift); }));
    EXPECT_TRUE(Player().IsInputKeyDown(EKeys::RightControl));
    EXPECT_FALSE(Player().IsInputKeyDown(EKeys::LeftControl));
    Desktop("keyup 105 keyup 50");
}

} // namespace
