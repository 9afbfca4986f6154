#include "Module/Home/Layers/HomeLayer.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "ViewBase/Widget/CheckTextWidget.h"

namespace {

// One room drawn in the plan and walked about in 3D, where the camera must stay on the designer's side of its walls,
// its ceiling and the ground.
struct CameraInARoom : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
        ASSERT_TRUE(DrawRooms({{{700, 250}, {1000, 500}}}));
        Click({1100, 650}, Qt::RightButton);
        std::tie(FlatMin, FlatMax) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        InnerMin = FlatMin + FVector2D(HomePartWall::DefaultHalfWidth);
        InnerMax = FlatMax - FVector2D(HomePartWall::DefaultHalfWidth);
        Middle = (InnerMin + InnerMax) / 2.0;
    }

    static AMainCharacter& Me() { return *AMainCharacter::Get(); }
    static FVector Eye() { return Me().GetController()->GetSceneView().Location; }

    // Within the walls, above the floor and below the ceiling.
    bool IsInside(const FVector& Point) const
    {
        return Point.x > InnerMin.x && Point.x < InnerMax.x && Point.y > InnerMin.y && Point.y < InnerMax.y &&
               Point.z > 0 && Point.z < HomeLayer::DefaultHeight;
    }

    // Stands in the room and looks that way; the scene's view is flown.
    void StandAt(const FVector& At, const FVector& Direction, double FieldOfView = 70)
    {
        Me().InitSceneCamera(At, Direction, FieldOfView);
        Step(3);
    }

    // By the viewport's popup, as "Bird", "Fly", "First" or "Third".
    void ChooseRoamType(const QString& Type)
    {
        Click(Window().findChild<QWidget*>("SceneRoamType"));
        Step(2);
        Click(FindNamed<UCheckTextWidget>("RoamType" + Type));
        Step(2);
        Tap(Qt::Key_Escape);
        ASSERT_EQ(EnumName(Me().GetRoamType()), Type);
    }

    QPoint ViewportMiddle() const { return {Window().width() / 2, Window().height() / 2}; }

    FVector2D FlatMin{0};
    FVector2D FlatMax{0};
    FVector2D InnerMin{0};
    FVector2D InnerMax{0};
    FVector2D Middle{0};
};

// A second of the keys at the walking speed, three metres, from a metre and a half before a wall: whether flying or
// walking, the eye stops at the wall and the camera behind a walker stays in the room.
TEST_F(CameraInARoom, KeysStopAtAWallInEveryRoamType)
{
    for (const QString Type : {"Fly", "First", "Third"}) {
        StandAt({Middle.x, InnerMax.y - 150, 150}, {0, 1, 0});
        ChooseRoamType(Type);
        MoveTo(ViewportMiddle());
        KeyDown(Qt::Key_W);
        Step(60);
        KeyUp(Qt::Key_W);
        Step(30);
        EXPECT_TRUE(IsInside(Me().GetActorLocation()))
            << Type.toStdString() << " " << testing::PrintToString(Me().GetActorLocation());
        EXPECT_TRUE(IsInside(Eye())) << Type.toStdString() << " " << testing::PrintToString(Eye());
        EXPECT_GT(Me().GetActorLocation().y, InnerMax.y - 50) << "it went as far as the wall";
    }
    Screenshot("camera-walked-to-the-wall");
}

// Four notches out from a little more than two before the back wall stop at the wall, and two notches in come back.
TEST_F(CameraInARoom, TheWheelStopsAtAWallAndComesBack)
{
    const FVector Start(Middle.x, InnerMin.y + 230, 150);
    StandAt(Start, {0, 1, 0});
    MoveTo(ViewportMiddle());
    TurnWheel(-4);
    EXPECT_TRUE(IsInside(Eye())) << testing::PrintToString(Eye());
    Screenshot("camera-wheeled-out-to-the-wall");
    TurnWheel(2);
    EXPECT_THAT(Eye(), IsNear(Start, 10));
}

// The focus key frames a box in the middle of the room from where the view looks down steeply and narrowly, which
// would back the camera out through the wall and the ceiling; it stays in the room, and the box stays before it.
TEST_F(CameraInARoom, TheFocusKeyKeepsTheCameraInTheRoom)
{
    StandAt({Middle.x, InnerMax.y - 40, 200}, FVector(Middle, 0) - FVector(Middle.x, InnerMax.y - 40, 200));
    PlaceFromPalette("立方体", OnScreen(FVector(Middle, 0)));
    ASSERT_FALSE(UOutlineModule::Get()->GetActorList().empty());
    const FBox Box = UOutlineModule::Get()->GetActorList().front()->GetActorBounds(true);

    StandAt({Middle.x, InnerMax.y - 40, 200}, FVector(0, -1, -0.7), 30);
    MoveTo(ViewportMiddle());
    Tap(Qt::Key_F);
    Step(2);
    EXPECT_TRUE(IsInside(Eye())) << testing::PrintToString(Eye());
    EXPECT_GT(glm::dot(Box.GetCenter() - Eye(), Me().GetControlRotation().GetForwardVector()), 0);
    Screenshot("camera-focused-in-the-room");
}

// Orbiting up and zooming out in the bird's-eye view tilts the camera onto the ground, not under it.
TEST_F(CameraInARoom, TheBirdsEyeOrbitStaysAboveTheGround)
{
    StandAt({Middle.x, Middle.y, 150}, {0, -1, 0});
    ChooseRoamType("Bird");
    const QPoint From = ViewportMiddle() + QPoint(0, 200);
    Drag(From, From - QPoint(0, 400), Qt::RightButton);
    EXPECT_GT(Eye().z, 0) << Me().GetControlRotation().GetNormalized().Pitch;
    MoveTo(ViewportMiddle());
    TurnWheel(-5);
    EXPECT_GT(Eye().z, 0);
    KeyDown(Qt::Key_Q);
    Step(60);
    KeyUp(Qt::Key_Q);
    EXPECT_GT(Me().GetActorLocation().z, 0) << "nor does its pivot";
    EXPECT_GT(Eye().z, 0);
    Screenshot("camera-orbit-on-the-ground");
}

// The bird's-eye view lists the wall between its pivot and its camera as see-through. A wall keeps its look (only
// shapes and mouldings wear the see-through material), so it takes the pointer as a wall that looks solid should.
// Leaving the view ends the list.
TEST_F(CameraInARoom, AWallTheOrbitListsKeepsItsLookAndTakesThePointer)
{
    StandAt({Middle.x, Middle.y, 150}, {0, -1, -0.3});
    ChooseRoamType("Bird");
    ASSERT_FALSE(IsInside(Eye())) << "the orbit's camera stands outside";
    const QPoint From = ViewportMiddle();
    Drag(From, From + QPoint(30, 0), Qt::RightButton);
    const UElementModule& Elements = *UElementModule::Get();
    const auto Listed = [] {
        std::vector<const AActor*> Actors;
        for (const AElementMeshActor* Actor : Engine::Get()->GetWorld()->GetActors<AElementMeshActor>())
            if (Actor->bSeeThrough)
                Actors.push_back(Actor);
        return Actors;
    };
    const std::vector<const AActor*> Through = Listed();
    ASSERT_FALSE(Through.empty()) << "the near wall lies between";
    for (const AActor* Actor : Through) {
        const auto& Mesh = dynamic_cast<const AElementMeshActor&>(*Actor);
        for (int Slot = 0; Slot < Mesh.MeshComponent->GetNumMaterials(); ++Slot)
            EXPECT_NE(Mesh.MeshComponent->GetMaterial(Slot), Elements.ThroughMaterial) << "a wall keeps its look";
    }
    EXPECT_TRUE(Elements.GetThroughActors().empty()) << "the pointer passes nothing that looks solid";

    MoveTo(From + QPoint(30, 0));
    const UInputModule& Input = *UInputModule::Get();
    const std::optional<FHitResult> Hit = Input.GetRayHit(Input.GetMouseTraceLine());
    ASSERT_TRUE(Hit);
    EXPECT_TRUE(std::ranges::count(Through, Hit->Actor) == 1) << "the wall in front takes the pointer";
    Screenshot("camera-orbit-wall-in-front");

    ChooseRoamType("Fly");
    EXPECT_TRUE(Listed().empty());
}

} // namespace
