#include "Platform/Scene/BasicShapes.h"
#include "Platform/Trace/StillTracer.h"
#include "Platform/Trace/TraceSampler.h"
#include "Platform/Trace/TraceScene.h"
#include "Tests/Support/FurnishedFlat.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <ctime>

namespace {

// Of all the process's threads: the picture is traced on every core.
double ProcessSecondsSince(std::clock_t Before)
{
    return static_cast<double>(std::clock() - Before) / CLOCKS_PER_SEC;
}

// The furnished flat with 200,000 more triangles in view: pebbles in bowls along the living room's walls.
FScene FurnishedRoom()
{
    FScene Scene = FurnishedFlat::Build();
    const auto Pebble = std::make_shared<const UStaticMesh>(BasicShapes::Sphere(6, 100, 50));
    const auto Stone = std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.5f, 0.47f, 0.42f}});
    for (int Index = 0; Index < 20; ++Index) {
        const FVector Place(40 + Index % 10 * 50, Index < 10 ? 20 : 430, 8);
        Scene.Meshes.Set(NewSceneId(), {Pebble, {Stone}, FTransform{.Translation = Place}.ToMatrix()});
    }
    return Scene;
}

void Run(benchmark::State& State, QSize Size, int Threads)
{
    const FScene Scene = FurnishedRoom();
    const FSceneView View = FurnishedFlat::InsideView(Size);
    std::uint64_t Rays = 0;
    const std::clock_t Before = std::clock();
    for ([[maybe_unused]] auto Round : State) {
        const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16, .Threads = Threads});
        if (!Still)
            return State.SkipWithError("No picture");
        Rays = Still->Rays;
    }
    State.counters["Rays"] = static_cast<double>(Rays);
    State.counters["CpuSeconds"] = ProcessSecondsSince(Before) / static_cast<double>(State.iterations());
}

// A photograph at 1920 x 1080 with 16 samples, the light followed to its end, and the denoiser.
void Room(benchmark::State& State)
{
    Run(State, {1920, 1080}, 0);
}
BENCHMARK(Room)->Name("Still/Room")->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);

// As many bare rays as Still/Room casts, from random places in the room in random directions.
void RaysOnly(benchmark::State& State)
{
    const FScene Scene = FurnishedRoom();
    const TraceScene Traced(Scene);
    const FStill Still = *StillTracer::Trace(Scene, FurnishedFlat::InsideView({480, 270}), {.Samples = 16});
    const std::uint64_t Rays = Still.Rays * 16;
    const std::clock_t Before = std::clock();
    for ([[maybe_unused]] auto Round : State) {
        std::atomic<std::uint64_t> Hits = 0;
        tbb::parallel_for(tbb::blocked_range<std::uint64_t>(0, Rays, 4096), [&](const auto& Range) {
            std::uint64_t Found = 0;
            for (std::uint64_t Index = Range.begin(); Index < Range.end(); ++Index) {
                TraceSampler Sampler(static_cast<std::uint32_t>(Index), 0);
                const FVector2f Place = Sampler.Next2D();
                const FVector2f Way = Sampler.Next2D();
                const float Z = 1 - 2 * Way.x;
                const float Radius = std::sqrt(std::max(0.0f, 1 - Z * Z));
                const float Turn = 6.2831853f * Way.y;
                const FVector3f Origin(20 + Place.x * 560, 20 + Place.y * 410, 10 + Way.x * 250);
                Found += Traced.Reach(Origin, {Radius * std::cos(Turn), Radius * std::sin(Turn), Z}).has_value();
            }
            Hits += Found;
        });
        benchmark::DoNotOptimize(Hits.load());
    }
    State.counters["Rays"] = static_cast<double>(Rays);
    State.counters["CpuSeconds"] = ProcessSecondsSince(Before) / static_cast<double>(State.iterations());
}
BENCHMARK(RaysOnly)->Name("Still/RaysOnly")->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);

// A smaller photograph on one thread and on eight, for how the work divides.
void Threads(benchmark::State& State)
{
    Run(State, {480, 270}, static_cast<int>(State.range(0)));
}
BENCHMARK(Threads)->Name("Still/Threads")->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
