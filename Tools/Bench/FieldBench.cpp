#include "Platform/MeshUtilities/DistanceFieldGeneration.h"
#include "Platform/MeshUtilities/FieldConsoleVariables.h"
#include "Platform/MeshUtilities/MeshCards.h"
#include "Platform/Scene/BasicShapes.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

void AddBox(FMeshData& Mesh, const FVector& Center, const FVector3f& Half)
{
    Mesh.Append(BasicShapes::Box(Half), glm::translate(FMatrix(1), Center));
}

// A wardrobe of about 2,000 triangles: a carcass of boards, shelves, two doors with mouldings and round handles.
FMeshData MakeWardrobe()
{
    FMeshData Mesh;
    constexpr float Width = 120, Depth = 60, Height = 220, Board = 2;
    AddBox(Mesh, {0, 0, Height / 2}, {Board / 2, Depth / 2, Height / 2});
    AddBox(Mesh, {Width, 0, Height / 2}, {Board / 2, Depth / 2, Height / 2});
    AddBox(Mesh, {Width / 2, Depth / 2, Height / 2}, {Width / 2, Board / 2, Height / 2});
    for (int Shelf = 0; Shelf <= 8; ++Shelf)
        AddBox(Mesh, {Width / 2, 0, Shelf * Height / 8}, {Width / 2, Depth / 2, Board / 2});
    for (int Door = 0; Door < 2; ++Door) {
        const double Middle = Width / 4 + Door * Width / 2;
        AddBox(Mesh, {Middle, -Depth / 2, Height / 2}, {Width / 4, Board / 2, Height / 2});
        for (int Panel = 0; Panel < 4; ++Panel)
            AddBox(Mesh, {Middle, -Depth / 2 - Board, 30 + Panel * 52.0}, {Width / 5, Board / 2, 22});
        const FMatrix Handle = glm::translate(FMatrix(1), FVector(Width / 2 + (Door ? 6 : -6), -Depth / 2 - 8, 110)) *
                               glm::rotate(FMatrix(1), Math::Pi / 2, Math::Forward);
        Mesh.Append(BasicShapes::Cylinder(1.5f, 6, 48), Handle);
        Mesh.Append(BasicShapes::Sphere(2.5f, 24, 12), glm::translate(FMatrix(1), FVector(Width / 2, -Depth / 2, 200)));
    }
    return Mesh;
}

const std::vector<FDistanceFieldMaterialData> OneMaterial{{}};

// At the density that the application ships with.
void BuildFieldAndCards(benchmark::State& State, const FMeshData& Data)
{
    ConsoleVariable* const Density = &FieldConsoleVariables::DefaultVoxelDensity;
    FieldConsoleVariables::ApplyConfiguration(std::span(&Density, 1));
    const UStaticMesh Mesh(Data);
    const FMeshBuildGeometry Geometry = FMeshBuildGeometry::From(Mesh);
    int Cards = 0;
    int Bricks = 0;
    double FieldSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : State) {
        const Clock::time_point Start = Clock::now();
        FDistanceFieldVolumeData Volume;
        GenerateSignedDistanceFieldVolumeData(Geometry, OneMaterial, 2.0f, false, Volume);
        FieldSeconds += std::chrono::duration<double>(Clock::now() - Start).count();
        FCardRepresentationData CardData;
        GenerateMeshCards(Geometry, OneMaterial, Volume.LocalSpaceMeshBounds, 12, false, CardData);
        Cards = static_cast<int>(CardData.CardBuildData.size());
        Bricks = Volume.Mips[0].NumDistanceFieldBricks;
    }
    State.counters["FieldMs"] = FieldSeconds * 1000 / double(State.iterations());
    State.counters["density"] = Density->GetNumber();
    State.counters["triangles"] = Geometry.GetNumTriangles();
    State.counters["cards"] = Cards;
    State.counters["bricks"] = Bricks;
}

// A template of furniture, as the build queue makes it: distance field, then cards.
void Wardrobe(benchmark::State& State)
{
    BuildFieldAndCards(State, MakeWardrobe());
}

// One wall of 400 by 20 by 280, the commonest mesh of an opened solution.
void Wall(benchmark::State& State)
{
    BuildFieldAndCards(State, BasicShapes::Box({200, 10, 140}));
}

// Quitting with builds outstanding: walls at the usual density, each seconds of work, are dropped.
void Quit(benchmark::State& State)
{
    for (auto _ : State) {
        FDistanceFieldHelperModule::StartupModule();
        std::vector<std::shared_ptr<UStaticMesh>> Walls;
        for (int Index = 0; Index < 24; ++Index) {
            Walls.push_back(std::make_shared<UStaticMesh>(BasicShapes::Box({200.0f + Index, 10, 140})));
            BuildMeshDistanceField(Walls.back());
        }
        // The builds are under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto Start = std::chrono::steady_clock::now();
        FDistanceFieldHelperModule::ShutdownModule();
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
}

BENCHMARK(Wardrobe)->Name("Field/Wardrobe")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Wall)->Name("Field/Wall")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Quit)->Name("Field/Quit")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
