#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/MeshUtilities/MeshUtilities.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/StaticMesh.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"
#include "Plugins/DistanceFieldHelper/FieldBuildQueue.h"

#include <gtest/gtest.h>

namespace {

class BuildQueue : public testing::Test {
protected:
    void SetUp() override { FDistanceFieldHelperModule::StartupModule(); }
    void TearDown() override { FDistanceFieldHelperModule::ShutdownModule(); }

    static std::shared_ptr<UStaticMesh> MakeBox(FVector3f Half = FVector3f(100, 10, 140))
    {
        return std::make_shared<UStaticMesh>(BasicShapes::Box(Half));
    }

    // Frames until the builds are over.
    static void TickUntilIdle()
    {
        while (IsDistanceFieldBuilding())
            CoreTicker().Broadcast(0);
    }
};

TEST_F(BuildQueue, AMeshGetsItsFieldThenItsCardsAndTheLoadMayGoOn)
{
    const std::shared_ptr<UStaticMesh> Mesh = MakeBox();
    BuildMeshDistanceField(Mesh);
    EXPECT_TRUE(IsDistanceFieldBuilding());
    TickUntilIdle();

    ASSERT_TRUE(Mesh->GetDistanceFieldData());
    EXPECT_EQ(Mesh->GetDistanceFieldData()->Mips.size(), 3u);
    EXPECT_GT(Mesh->GetDistanceFieldData()->Mips[0].NumDistanceFieldBricks, 0);
    ASSERT_TRUE(Mesh->GetCardRepresentationData());
    const std::size_t Cards = Mesh->GetCardRepresentationData()->CardBuildData.size();
    EXPECT_GE(Cards, 1u);
    EXPECT_LE(Cards, 12u);
}

TEST_F(BuildQueue, MeshesUnderTenUnitsAcrossGetNothing)
{
    // A diagonal of exactly 10 is built; one a little shorter is not.
    const FVector3f Exact(std::sqrt(100.0f / 3) / 2);
    const std::shared_ptr<UStaticMesh> Small = MakeBox(Exact * 0.999f);
    BuildMeshDistanceField(Small);
    EXPECT_FALSE(IsDistanceFieldBuilding());
    BuildMeshDistanceField(nullptr);
    EXPECT_FALSE(IsDistanceFieldBuilding());

    const auto Flat = std::make_shared<UStaticMesh>(BasicShapes::Plane(FVector2f(2.5f * std::sqrt(2.0f) + 0.01f)));
    BuildMeshDistanceField(Flat);
    EXPECT_TRUE(IsDistanceFieldBuilding());
    TickUntilIdle();
    EXPECT_TRUE(Flat->GetDistanceFieldData());
}

TEST_F(BuildQueue, ARequestAgainOrAMeshThatGoesAwayDropsTheEarlierBuild)
{
    std::shared_ptr<UStaticMesh> Gone = MakeBox(FVector3f(400, 20, 280));
    BuildMeshDistanceField(Gone);
    Gone.reset();

    const std::shared_ptr<UStaticMesh> Twice = MakeBox();
    BuildMeshDistanceField(Twice);
    BuildMeshDistanceField(Twice);
    TickUntilIdle();
    EXPECT_TRUE(Twice->GetDistanceFieldData());
    EXPECT_TRUE(Twice->GetCardRepresentationData());
}

// As when the configuration turns background builds off: the call builds, and the frame after it applies.
TEST_F(BuildQueue, WithoutBackgroundBuildsTheFieldIsBuiltInTheCallAndAppliedInTheNextFrame)
{
    ConsoleVariable& Async = *Console::FindVariable("r.AOAsyncBuildQueue_H");
    Async.Set(0);
    const std::shared_ptr<void> Restore(nullptr, [&](void*) { Async.Set(1); });
    const std::shared_ptr<UStaticMesh> Mesh = MakeBox(FVector3f(130, 10, 140));
    BuildMeshDistanceField(Mesh);
    EXPECT_FALSE(Mesh->GetDistanceFieldData()) << "results reach the mesh only in a frame";
    EXPECT_TRUE(IsDistanceFieldBuilding());
    CoreTicker().Broadcast(0);
    EXPECT_TRUE(Mesh->GetDistanceFieldData());
    EXPECT_TRUE(IsDistanceFieldBuilding()) << "its cards follow";
    TickUntilIdle();
    EXPECT_TRUE(Mesh->GetCardRepresentationData());
}

TEST_F(BuildQueue, FinishingOneMeshGivesItItsFieldAndCardsWithoutAFrame)
{
    const std::shared_ptr<UStaticMesh> Wanted = MakeBox(FVector3f(120, 10, 140));
    const std::shared_ptr<UStaticMesh> Other = MakeBox(FVector3f(400, 20, 280));
    BuildMeshDistanceField(Other);
    BuildMeshDistanceField(Wanted);
    FinishDistanceFieldBuilds(*Wanted);
    ASSERT_TRUE(Wanted->GetDistanceFieldData());
    ASSERT_TRUE(Wanted->GetCardRepresentationData());
    EXPECT_FALSE(Wanted->GetCardRepresentationData()->CardBuildData.empty()) << "the cards themselves, not a stand-in";
    FinishAllDistanceFieldBuilds();
    EXPECT_FALSE(IsDistanceFieldBuilding());
    EXPECT_TRUE(Other->GetCardRepresentationData());
}

TEST_F(BuildQueue, IdenticalGeometryIsBuiltOnceAndSharesItsResult)
{
    const std::shared_ptr<UStaticMesh> First = MakeBox();
    BuildMeshDistanceField(First);
    TickUntilIdle();
    const std::shared_ptr<UStaticMesh> Second = MakeBox();
    BuildMeshDistanceField(Second);
    // A result from the cache waits only for the next frame.
    CoreTicker().Broadcast(0);
    CoreTicker().Broadcast(0);
    EXPECT_FALSE(IsDistanceFieldBuilding());
    ASSERT_TRUE(Second->GetDistanceFieldData());
    EXPECT_EQ(Second->GetDistanceFieldData()->StreamableMips, First->GetDistanceFieldData()->StreamableMips);
    EXPECT_EQ(Second->GetCardRepresentationData()->CardBuildData.size(),
              First->GetCardRepresentationData()->CardBuildData.size());
}

TEST_F(BuildQueue, BrokenMeshesEndTheirBuilds)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    FMeshData Open = BasicShapes::Box(FVector3f(40));
    Open.Indices.resize(Open.Indices.size() - 6);
    FMeshData HalfBroken = BasicShapes::Box(FVector3f(40));
    HalfBroken.Vertices[0].Position = FVector3f(NaN);
    FMeshData Slivers{.Vertices = {{{0, 0, 0}}, {{50, 0, 0}}, {{100, 0, 0}}}, .Indices = {0, 1, 2, 2, 1, 0}};
    std::vector<std::shared_ptr<UStaticMesh>> Meshes;
    for (const FMeshData& Data : {Open, HalfBroken, Slivers}) {
        Meshes.push_back(std::make_shared<UStaticMesh>(Data));
        BuildMeshDistanceField(Meshes.back());
    }
    FinishAllDistanceFieldBuilds();
    EXPECT_FALSE(IsDistanceFieldBuilding());
    for (const std::shared_ptr<UStaticMesh>& Mesh : Meshes)
        EXPECT_TRUE(Mesh->GetDistanceFieldData());
}

TEST_F(BuildQueue, ShuttingDownWithBuildsOutstandingDropsThem)
{
    std::vector<std::shared_ptr<UStaticMesh>> Walls;
    for (int Index = 0; Index < 8; ++Index) {
        Walls.push_back(MakeBox(FVector3f(200 + Index, 10, 140)));
        BuildMeshDistanceField(Walls.back());
    }
    FDistanceFieldHelperModule::ShutdownModule();
    EXPECT_FALSE(IsDistanceFieldBuilding());
    for (const std::shared_ptr<UStaticMesh>& Wall : Walls)
        EXPECT_FALSE(Wall->GetCardRepresentationData());
    // After the shut-down nothing is queued any more.
    BuildMeshDistanceField(Walls[0]);
    EXPECT_FALSE(IsDistanceFieldBuilding());
}

// Every build comes from the cache, and handing a result to its mesh takes 5 ms of a clock that only that moves.
class SteppedQueue final : public FFieldBuildQueue {
public:
    SteppedQueue() : FFieldBuildQueue(*Console::FindVariable("r.AOAsyncBuildQueue_H")) {}

    int Applied = 0;

protected:
    void Generate(FFieldBuildTask& /*Task*/) override {}
    void Apply(FFieldBuildTask& /*Task*/, const std::shared_ptr<UStaticMesh>& /*Mesh*/) override
    {
        ++Applied;
        Time += std::chrono::milliseconds(5);
    }
    bool TakeFromCache(FFieldBuildTask& /*Task*/) override { return true; }
    std::chrono::steady_clock::time_point Now() const override { return Time; }

private:
    std::chrono::steady_clock::time_point Time;
};

void QueueFor(FFieldBuildQueue& Queue, const std::shared_ptr<UStaticMesh>& Mesh)
{
    auto Task = std::make_shared<FFieldBuildTask>();
    Task->TargetMesh = Mesh;
    Task->MeshKey = Mesh.get();
    Queue.QueueBuild(std::move(Task));
}

TEST(FieldBuildQueue, AFramesPassStopsAtItsTimeLimitAndTheNextPassesTakeTheRest)
{
    SteppedQueue Queue;
    const auto Mesh = std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(100, 10, 140)));
    for (int Index = 0; Index < 10; ++Index)
        QueueFor(Queue, Mesh);
    ASSERT_EQ(Queue.GetOutstandingCount(), 10);

    // The fourth result ends 20 ms in, past the 16 ms of a frame.
    Queue.ApplyFinishedBuilds(true);
    EXPECT_EQ(Queue.Applied, 4);
    EXPECT_EQ(Queue.GetOutstandingCount(), 6);
    Queue.ApplyFinishedBuilds(true);
    EXPECT_EQ(Queue.Applied, 8);
    // Without the limit a pass takes all that is left.
    Queue.ApplyFinishedBuilds(false);
    EXPECT_EQ(Queue.Applied, 10);
    EXPECT_EQ(Queue.GetOutstandingCount(), 0);
}

// The outstanding builds are looked over only after some mesh went away; a mesh that goes after looks that found
// nothing, or while others stay, still has its builds dropped at the next look.
TEST(FieldBuildQueue, TheBuildsOfAMeshThatWentAreDroppedAtTheNextLook)
{
    SteppedQueue Queue;
    const auto Box = [] { return std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(100, 10, 140))); };
    const std::shared_ptr<UStaticMesh> Kept = Box();
    std::shared_ptr<UStaticMesh> First = Box();
    std::shared_ptr<UStaticMesh> Second = Box();
    for (const auto& Mesh : {Kept, First, First, Second})
        QueueFor(Queue, Mesh);
    for (int Look = 0; Look < 3; ++Look)
        Queue.CancelOrphanedTasks();
    EXPECT_EQ(Queue.GetOutstandingCount(), 4);

    First.reset();
    Queue.CancelOrphanedTasks();
    EXPECT_EQ(Queue.GetOutstandingCount(), 2);
    Queue.CancelOrphanedTasks();
    Second.reset();
    Queue.CancelOrphanedTasks();
    EXPECT_EQ(Queue.GetOutstandingCount(), 1);
    // A mesh that goes right after its build was asked for.
    QueueFor(Queue, Box());
    EXPECT_EQ(Queue.GetOutstandingCount(), 2);
    Queue.CancelOrphanedTasks();
    EXPECT_EQ(Queue.GetOutstandingCount(), 1);
    Queue.ApplyFinishedBuilds(false);
    EXPECT_EQ(Queue.Applied, 1);
}

} // namespace

namespace {

// The generators are found by name, and made only when they are first asked for.
TEST(FieldModules, AreKnownByNameAndTheGeneratorsAreTheOnesTheBuildsUse)
{
    EXPECT_TRUE(Modules::IsRegistered("DistanceFieldHelper"));
    EXPECT_TRUE(Modules::IsRegistered("MeshUtilities_H"));
    EXPECT_FALSE(Modules::IsRegistered("MeshUtilities"));
    EXPECT_EQ(Modules::Load("NoSuchModule"), nullptr);
    Modules::IModule* Generators = Modules::Load("MeshUtilities_H");
    ASSERT_NE(Generators, nullptr);
    EXPECT_EQ(Generators, &IMeshUtilities_H::Get());
    EXPECT_EQ(Modules::Load("MeshUtilities_H"), Generators) << "made once";
}

} // namespace
