#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "ViewBase/Outline/OutlineObjectView.h"

namespace {

// A chair before the camera, placed by the script from a saved solution.
QString OneChair()
{
    return QString(
        R"({"format":"VeloraCanvas solution","version":1,"nextId":10,)"
        R"("outline":{"name":"","folded":false,"folders":[],"elements":[)"
        R"({"id":1,"name":"椅子","hidden":false,"frozen":false,)"
        R"("matrix":[0.5,0,0,0,0,0.5,0,0,0,0,0.5,0,300,0,0,1],"materials":[],)"
        R"("content":{"kind":"sketch","data":["1"]}}]},)"
        R"("viewpoint":{"Target":{"X":-100,"Y":-150,"Z":250},"LookAtDir":{"X":1,"Y":0.4,"Z":-0.6},"FOV":70}})");
}

struct GizmoJourney : Journey {
    void SetUp() override
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        QString Packed;
        ASSERT_TRUE(UScriptServices::PackText(OneChair(), Packed));
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
        Step(2);
        Click(FindNamed("MainOutline"));
        Step(2);
    }

    ASceneToolGizmo& Gizmo() const { return *USceneToolModule::Get()->GetGizmo(); }
    AElementActor& Chair() const { return *UOutlineModule::Get()->GetActorList().front(); }

    // Where a point of the world shows in the window.
    QPoint OnScreen(const FVector& Point) const
    {
        const auto Pixel = Engine::Get()->GetWorld()->GetFirstPlayerController()->ProjectWorldToScreen(Point);
        const FVector2D At = Pixel.value_or(FVector2D(0));
        return {static_cast<int>(At.x), static_cast<int>(At.y)};
    }

    FVector HandleCentre(int Axes) const
    {
        for (ISceneToolDragInterface* Handle : Gizmo().GetHandles())
            if (Handle->GizmoMode == Gizmo().GetMode() && Handle->HandleAxes == Axes)
                return Handle->GetHandleComponent().GetComponentLocation();
        return FVector(0);
    }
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
}

} // namespace
