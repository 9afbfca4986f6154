#include "Platform/Core/Tasks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Tests/Support/FurnishedFlat.h"

#include <QThread>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// One view of a panorama in the furnished flat: eighteen pictures of the face size, traced, turned into spheres and
// blended. Reports the largest memory that the process has held.
void View(benchmark::State& State, int FaceSize, FStillSettings Settings)
{
    UWorld World;
    World.GetScene() = FurnishedFlat::Build();
    const FSceneView Inside = FurnishedFlat::InsideView({16, 9});
    for ([[maybe_unused]] auto Round : State) {
        UCubeMapGenerator Generator(&World);
        Generator.SetTraceSettings(Settings);
        bool bFinished = false;
        Generator.OnCubeMapFinished.Add(WeakOwner::None(), [&](UCubeMapGenerator*) { bFinished = true; });
        Generator.Initilize(Inside.Location, {0, Inside.Rotation.Yaw, 0}, FaceSize, 95, true, 1, 0, 0);
        while (!bFinished) {
            Tasks::RunPosted();
            CoreTicker().Broadcast(1.0f / 60);
            QThread::msleep(1);
        }
    }
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    State.counters["PeakMB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

// At "2K" with the samples and bounces of Still/Room.
void View2K(benchmark::State& State)
{
    View(State, 1024, {.Samples = 16, .Bounces = 4});
}
BENCHMARK(View2K)->Name("Panorama/View2K")->Unit(benchmark::kSecond)->Iterations(1);

// At "8K", at one sample, for its memory.
void View8K(benchmark::State& State)
{
    View(State, 3840, {.Samples = 1, .Bounces = 1});
}
BENCHMARK(View8K)->Name("Panorama/View8K")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
