#include "BenchSolutions.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <benchmark/benchmark.h>

namespace {

// A flat's worth of furniture: boxes on a grid 60 cm apart, seen from above one corner.
QString FurnishedBoxes(int Count)
{
    std::vector<FBenchBox> Boxes;
    Boxes.reserve(Count);
    for (int Index = 0; Index < Count; ++Index) {
        const int Row = Index / 25;
        Boxes.push_back({0.3, 0.3, Index % 25 * 60.0, Row * 60.0});
    }
    return PackedBoxSolution(Boxes, true);
}

// One pointer move of a drag on the move gizmo's X arrow with 50 of 500 elements selected, back and forth, without
// drawing the frame.
void GizmoDrag(benchmark::State& State)
{
    constexpr int Count = 500;
    constexpr int Selected = 50;
    AppDriver App;
    if (!OpenInScene(App, FurnishedBoxes(Count), State))
        return;
    UOutlineModule& Outline = *UOutlineModule::Get();
    const std::vector<AElementActor*> Actors = Outline.GetActorList();
    for (int Index = 0; Index < Selected && Index < std::ssize(Actors); ++Index)
        Outline.DoSelect(Outline.FindElement(Actors[static_cast<std::size_t>(Index) * 7 % Actors.size()]),
                         EOutlineSelectMode::Toggle);
    ASceneToolGizmo& Gizmo = *USceneToolModule::Get()->GetGizmo();
    Gizmo.SetShow(true);
    Gizmo.SetMode(GizmoMode::Move);
    App.Step(2);

    UInputModule& Input = *UInputModule::Get();
    const APlayerController& Player = *Input.GetController();
    FVector Grab{0};
    for (ISceneToolDragInterface* Handle : Gizmo.GetHandles())
        if (Handle->GizmoMode == GizmoMode::Move && Handle->HandleAxes == GizmoAxis::X)
            Grab = Handle->GetHandleComponent().GetComponentLocation();
    const std::optional<FVector2D> From = Player.ProjectWorldToScreen(Grab);
    Input.ViewMousePosition = From.value_or(FVector2D(0));
    if (!From || !Gizmo.UpdateHover() || !Gizmo.HandleDrag(0)) {
        State.SkipWithError("The X arrow cannot be grabbed");
        return;
    }
    const FVector2D Along = Gizmo.GetState()->XAxisDir * 40.0;
    const AElementActor& Watched = *Outline.GetSelectActorList().back();
    const FVector Before = Watched.GetActorLocation();
    double Travel = 0;
    int Move = 0;
    for (auto _ : State) {
        Input.ViewMousePosition = *From + Along * double(++Move % 2);
        Gizmo.HandleDrag(1);
        State.PauseTiming();
        Travel = std::max(Travel, glm::distance(Watched.GetActorLocation(), Before));
        State.ResumeTiming();
    }
    State.counters["selected"] = static_cast<double>(Outline.GetSelectActorList().size());
    State.counters["travel_cm"] = Travel;
    Gizmo.HandleDrag(2);
    App.Stop();
}

BENCHMARK(GizmoDrag)->Name("Gizmo/Drag")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
