#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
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
    QStringList Elements;
    // Ids skip those that the native side reserves.
    const auto IdOf = [](int Index) { return Index + 1 + (Index + 1 >= 67) + (Index + 2 >= 71); };
    const auto Box = [&](int Index, double Scale, double Height, double X, double Y) {
        return QString(R"({"id":%1,"name":"box %1","hidden":false,"frozen":false,)"
                       R"("matrix":[%2,0,0,0,0,%2,0,0,0,0,%3,0,%4,%5,0,1],"materials":[],)"
                       R"("content":{"kind":"sketch","data":["1"]}})")
            .arg(IdOf(Index))
            .arg(Scale)
            .arg(Height)
            .arg(X)
            .arg(Y);
    };
    Elements << Box(0, 16, 0.01, 720, 480);
    for (int Index = 1; Index < Count; ++Index)
        Elements << Box(Index, 0.3, 0.3, Index % 25 * 60, Index / 25 * 60);
    const QString Text =
        QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":%1,)"
                R"("outline":{"name":"","folded":false,"folders":[],"elements":[%2]},)"
                R"("viewpoint":{"Target":{"X":-300,"Y":-300,"Z":600},"LookAtDir":{"X":1,"Y":1,"Z":-0.9},"FOV":70}})")
            .arg(Count + 100)
            .arg(Elements.join(','));
    QString Packed;
    UScriptServices::PackText(Text, Packed);
    return Packed;
}

// One pointer move while a box is placed among 500 elements: the surface under the pointer, the turn to it, the
// push out of what it overlaps and the slide into contact, without drawing the frame.
void PlaceMove(benchmark::State& State)
{
    constexpr int Count = 500;
    AppDriver App;
    App.Start();
    App.SignIn();
    App.Click(App.FindNamed("MainWorkScene"));
    App.Step(2);
    if (!UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(BoxesOnAFloor(Count))) {
        State.SkipWithError("The script refused the solution");
        return;
    }
    App.Step(2);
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
