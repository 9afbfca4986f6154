#include "Platform/World/HitResult.h"
#include "Tests/Support/Obstacles.h"

#include <benchmark/benchmark.h>

namespace {

// A million triangles in 500 objects, no two of which share a mesh, seen at a flat angle.
class CrowdedWorld {
public:
    CrowdedWorld()
    {
        constexpr int Columns = 25;
        constexpr int Rows = 20;
        constexpr double Spacing = 80;
        const FMeshData Ball = BasicShapes::Sphere(35, 40, 26);
        for (int Index = 0; Index < Columns * Rows; ++Index) {
            const int Row = Index / Columns;
            const FVector Place(Index % Columns * Spacing, Row * Spacing, 0);
            Objects.push_back(SpawnMesh(World, Ball, {.Translation = Place}));
            // Builds the object's tree.
            World.LineTraceSingle(Place + Math::Up * Spacing, Place, Query);
        }
    }

    UStaticMeshComponent& Next() { return *Objects[Count++ * 7 % Objects.size()]; }
    bool Pick(const FVector& Target) const
    {
        return World.LineTraceSingle(Eye, Eye + (Target - Eye) * 1000.0, Query).has_value();
    }

private:
    static constexpr FVector Eye{-300, -200, 170};
    const FCollisionQuery Query = FCollisionQuery::ByObjectTypes({ECollisionChannel::Element});
    UWorld World;
    std::vector<UStaticMeshComponent*> Objects;
    std::size_t Count = 0;
};

void Pick(benchmark::State& State)
{
    CrowdedWorld Scene;
    for ([[maybe_unused]] auto Round : State)
        if (!Scene.Pick(Scene.Next().GetComponentLocation()))
            State.SkipWithError("The ray missed");
}
BENCHMARK(Pick)->Name("Trace/Pick")->Unit(benchmark::kMicrosecond);

void Move(benchmark::State& State)
{
    CrowdedWorld Scene;
    for ([[maybe_unused]] auto Round : State) {
        UStaticMeshComponent& Moved = Scene.Next();
        const FVector From = Moved.GetComponentLocation();
        Moved.SetWorldLocation({From.x, From.y, 10 - From.z});
        if (!Scene.Pick(Moved.GetComponentLocation()))
            State.SkipWithError("The ray missed");
    }
}
BENCHMARK(Move)->Name("Trace/Move")->Unit(benchmark::kMicrosecond);

} // namespace
