#include "BenchSolutions.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <benchmark/benchmark.h>

namespace {

// Boxes on a grid 60 cm apart on a floor of boxes, seen from above one corner.
QString BoxesOnAFloor(int Count)
{
    std::vector<FBenchBox> Boxes{{16, 0.01, 720, 480}};
    for (int Index = 1; Index < Count; ++Index) {
        const int Row = Index / 25;
        Boxes.push_back({0.3, 0.3, Index % 25 * 60.0, Row * 60.0});
    }
    return PackedBoxSolution(Boxes, true);
}

// One pointer move while a box is placed among 500 elements: the surface under the pointer, the turn to it, the
// push out of what it overlaps and the slide into contact, without drawing the frame.
void PlaceMove(benchmark::State& State)
{
    constexpr int Count = 500;
    AppDriver App;
    if (!OpenInScene(App, BoxesOnAFloor(Count), State))
        return;
    auto Put = std::make_shared<FScenePutInfo>();
    Put->ElementType = EElementActorType::Sketch;
    Put->SketchType = EElementSketchType::Box;
    Put->Name = "Box";
    USceneModule& Scene = *USceneModule::Get();
    if (!Scene.SetPut(Put)) {
        State.SkipWithError("No box to place");
        return;
    }
    UInputModule& Input = *UInputModule::Get();
    const APlayerController& Player = *Input.GetController();
    // Between two boxes, so that each move lands on a top, turns and slides against a neighbour.
    const std::optional<FVector2D> From = Player.ProjectWorldToScreen({300, 300, 30});
    const std::optional<FVector2D> To = Player.ProjectWorldToScreen({345, 330, 30});
    if (!From || !To) {
        State.SkipWithError("The boxes are out of sight");
        return;
    }
    int Move = 0;
    for (auto _ : State) {
        Input.ViewMousePosition = ++Move % 2 ? *From : *To;
        Scene.GetElementWork().PutUpdate();
    }
    const AElementActor* Preview = Put->ActorList.empty() ? nullptr : Put->ActorList.front();
    State.counters["elements"] = static_cast<double>(UOutlineModule::Get()->GetActorList().size());
    State.counters["height_cm"] = Preview ? Preview->LocationParam->Value.z : -1;
    Scene.CancelPut();
    App.Stop();
}

BENCHMARK(PlaceMove)->Name("Place/Move")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
