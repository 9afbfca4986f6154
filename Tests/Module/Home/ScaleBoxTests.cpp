#include "Module/Canvas/CanvasModule.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Core/Assets.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Support/Printers.h"

namespace {

using enum AOrthoScaleBoundBox::EHandle;

class AScaleBoxGameMode : public AGameModeBase {
public:
    AScaleBoxGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// A cube of 100 cm in the outline, framed by the box.
class ScaleBox : public testing::Test {
protected:
    ScaleBox()
    {
        Cube = App.GetWorld()->SpawnActor<AElementActorPlaceholder>();
        auto* Mesh = Cube->NewElementComponent<UStaticMeshComponent>();
        Mesh->SetStaticMesh(LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
        UOutlineModule::Get()->RegisterActor(Cube, "Cube");
    }

    void Place(const FVector& Location, double Yaw = 0, const FVector& Scale = FVector(1))
    {
        AElementActor::OfferValue(*Cube->LocationParam, Location);
        AElementActor::OfferValue(*Cube->RotateParam, FVector(0, 0, Yaw));
        AElementActor::OfferValue(*Cube->ScaleParam, Scale);
        Box.SetBindActor(Cube);
        Box.UpdateVertex();
    }

    void DragBy(AOrthoScaleBoundBox::EHandle Handle, const FVector& Delta)
    {
        Box.BeginHandleDrag(Handle);
        Box.DragHandle(Delta);
        Box.EndHandleDrag();
    }

    Engine App{{.GameMode = FProjectClasses::Make<AScaleBoxGameMode>}};
    AOrthoScaleBoundBox& Box = *UHomeModule::Get()->GetScaleBox();
    AElementActor* Cube = nullptr;
};

TEST_F(ScaleBox, FramesTheFootprintOfTheElementTurnedWithIt)
{
    Place({300, 100, 0}, 90, {2, 1, 1});
    EXPECT_EQ(Box.GetBindActor(), Cube);
    // Turned by a right angle, the element's x axis runs along the world's y.
    EXPECT_NEAR(Box.GetHandleLocation(Up).x, 300, 1e-6);
    EXPECT_NEAR(Box.GetHandleLocation(Up).y, 200, 1e-6);
    EXPECT_NEAR(Box.GetHandleLocation(MiddleRight).x, 250, 1e-6);
    EXPECT_GT(Box.GetHandleLocation(Up).z, 100) << "above the element";
}

TEST_F(ScaleBox, HoversOnlyWithTheMouseOnAHandleOfABoundElement)
{
    Place({200, 0, 0});
    // As the plan shows it.
    Box.GetRootComponent()->SetVisibility(true, true);
    UInputModule& Input = *UInputModule::Get();
    ASSERT_TRUE(Input.GetController());
    const std::optional<FVector2D> Handle = Input.GetController()->ProjectWorldToScreen(Box.GetHandleLocation(Up));
    ASSERT_TRUE(Handle);
    Input.ViewMousePosition = *Handle + FVector2D(8, -8);
    EXPECT_TRUE(Box.IsHover());
    Input.ViewMousePosition = *Handle + FVector2D(14, 0);
    EXPECT_FALSE(Box.IsHover()) << "beyond the handle's reach";
    Input.ViewMousePosition = *Handle;
    Box.GetRootComponent()->SetVisibility(false, true);
    EXPECT_FALSE(Box.IsHover()) << "hidden, as in the 3D view";
    Box.GetRootComponent()->SetVisibility(true, true);
    Box.SetBindActor(nullptr);
    EXPECT_FALSE(Box.IsHover()) << "no element, no box";
}

struct FStretchCase {
    const char* Name;
    AOrthoScaleBoundBox::EHandle Handle;
    double Yaw;
    FVector StartScale;
    FVector Delta;
    FVector Scale;
    FVector Location;
};

TEST_F(ScaleBox, AHandleStretchesAlongTheElementsOwnAxesAndTheOppositeSideStays)
{
    const double C = std::cos(glm::radians(30.0));
    const double S = std::sin(glm::radians(30.0));
    const FStretchCase Cases[] = {
        {"edge", Up, 0, FVector(1), {50, 0, 0}, {1.5, 1, 1}, {25, 0, 0}},
        {"edge, across movement ignored", MiddleRight, 0, FVector(1), {40, 30, 0}, {1, 1.3, 1}, {0, 15, 0}},
        {"corner", UpLeft, 0, FVector(1), {20, -20, 0}, {1.2, 1.2, 1}, {10, -10, 0}},
        {"turned", MiddleRight, 30, FVector(1), {-S * 40, C * 40, 0}, {1, 1.4, 1}, {-S * 20, C * 20, 0}},
        {"mirrored stays mirrored", Bottom, 0, {-1, 1, 1}, {-30, 0, 0}, {-1.3, 1, 1}, {-15, 0, 0}},
    };
    for (const FStretchCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Place(FVector(0), Case.Yaw, Case.StartScale);
        const std::size_t Steps = UStackModule::Get()->GetStackInfoList().size();
        DragBy(Case.Handle, Case.Delta);
        EXPECT_TRUE(Math::IsNearlyEqual(Cube->ScaleParam->Value, Case.Scale, 1e-5))
            << testing::PrintToString(Cube->ScaleParam->Value);
        EXPECT_TRUE(Math::IsNearlyEqual(Cube->LocationParam->Value, Case.Location, 1e-4))
            << testing::PrintToString(Cube->LocationParam->Value);
        EXPECT_TRUE(UStackModule::Get()->CanUndo());
        UStackModule::Get()->Handle_Undo();
        EXPECT_TRUE(Math::IsNearlyEqual(Cube->ScaleParam->Value, Case.StartScale, 1e-6)) << "one undo step";
        EXPECT_TRUE(Math::IsNearlyEqual(Cube->LocationParam->Value, FVector(0), 1e-6));
        EXPECT_EQ(UStackModule::Get()->GetStackInfoList().size(), Steps);
        Box.SetBindActor(nullptr);
    }
}

TEST_F(ScaleBox, AStretchNeverLiftsTheElement)
{
    Place({0, 0, 40});
    DragBy(UpRight, {30, 30, 0});
    EXPECT_DOUBLE_EQ(Cube->LocationParam->Value.z, 40);
}

TEST_F(ScaleBox, ATurnOfTheRingStopsOnARightAngleNearIt)
{
    Place(FVector(0));
    UHomeModule& Home = *UHomeModule::Get();
    Home.OnGizmoRotateStart();
    Home.OnGizmoRotating(0, 80);
    EXPECT_NEAR(Cube->GetActorRotation().Yaw, 80, 1e-4) << "far from a right angle, the turn follows";
    Home.OnGizmoRotating(80, 7);
    EXPECT_NEAR(Cube->GetActorRotation().Yaw, 90, 1e-4) << "87 degrees stops on 90";
    Home.OnGizmoRotating(87, -90);
    EXPECT_NEAR(Cube->GetActorRotation().Yaw, 0, 1e-4) << "and -3 on 0";
    Home.OnGizmoRotating(-3, -20);
    EXPECT_NEAR(Cube->GetActorRotation().Yaw, -20, 1e-4);
    Home.OnGizmoRotateEnd();
    EXPECT_NEAR(Math::ClampAxis(Cube->RotateParam->Value.z), 340, 1e-4) << "the element keeps the turn";
}

// Hiding or freezing the framed element while another is selected too lets the frame go and leaves nothing selected;
// the frame must not take up an element that the outline no longer holds.
TEST_F(ScaleBox, HidingOrFreezingTheFramedElementAmongSeveralSelectedLetsTheFrameGo)
{
    // The frame follows the outline only in the plan's top view.
    App.GetWorld()->SpawnActor<AMainCharacter>()->GetCamera().ProjectionMode = ECameraProjectionMode::Orthographic;
    struct FCase {
        const char* Name;
        void (UOutlineModule::*Toggle)(UOutlineObject*);
    };
    const FCase Cases[] = {{"hidden", &UOutlineModule::DoHide}, {"frozen", &UOutlineModule::DoFreeze}};
    UOutlineModule& Outline = *UOutlineModule::Get();
    auto* Other = App.GetWorld()->SpawnActor<AElementActorPlaceholder>();
    Other->NewElementComponent<UStaticMeshComponent>()->SetStaticMesh(
        LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
    Outline.RegisterActor(Other, "Other");
    for (const FCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ASSERT_TRUE(Outline.DoSelectByActor(Cube));
        ASSERT_TRUE(Outline.DoSelect(Outline.FindElement(Other), EOutlineSelectMode::Toggle));
        ASSERT_EQ(Outline.GetSelectActorList(), (std::vector<AElementActor*>{Other, Cube}));
        // Picked in the plan, the element that is not first in the outline's selection holds the frame.
        Box.SetBindActor(Cube);
        ASSERT_EQ(Box.GetBindActor(), Cube);

        (Outline.*Case.Toggle)(Outline.FindElement(Cube));
        EXPECT_EQ(Box.GetBindActor(), nullptr);
        EXPECT_TRUE(Outline.GetSelectActorList().empty());
        EXPECT_FALSE(Box.GetRootComponent()->IsVisible());
        (Outline.*Case.Toggle)(Outline.FindElement(Cube));
    }
}

} // namespace
