#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

#include "Platform/Core/Tasks.h"
#include "Platform/MeshUtilities/FieldConsoleVariables.h"
#include "Platform/MeshUtilities/FieldTasks.h"
#include "Platform/MeshUtilities/MeshUtilities.h"
#include "Plugins/DistanceFieldHelper/FieldBuildCache.h"
#include "Plugins/DistanceFieldHelper/FieldBuildQueue.h"

#include <thread>

namespace {

const Modules::FRegistrant Registrant("DistanceFieldHelper",
                                      [] { return std::make_unique<FDistanceFieldHelperModule>(); });

using namespace FieldConsoleVariables;

FReadOnlyConsoleVariable AsyncBuildQueue("r.AOAsyncBuildQueue_H", 1,
                                         "Whether to asynchronously build distance field volume data from meshes.");
FReadOnlyConsoleVariable AsyncCardBuild("r.MeshCardRepresentation.Async_H", 1, ".");
// Kept for the configuration that names them; nothing reads them.
ConsoleVariable HeightFieldVariables[] = {
    {"r.HeightFields.VisibilityAtlasDimInTiles_H", 8, "Number of tiles the atlas has in one dimension"},
    {"r.HeightFields.VisibilityAtlasDownSampleLevel_H", 2, "Max number of times a suballocation can be down-sampled"},
    {"r.HeightFields.VisibilityAtlasTileSize_H", 64, "Suballocation granularity"},
    {"r.HeightFields.AtlasDimInTiles_H", 16, "Number of tiles the atlas has in one dimension"},
    {"r.HeightFields.AtlasDownSampleLevel_H", 2, "Max number of times a suballocation can be down-sampled"},
    {"r.HeightFields.AtlasTileSize_H", 64, "Suballocation granularity"},
};

constexpr double MinSquaredDiagonal = 100;
constexpr float ResolutionScale = 2.0f;
constexpr int MaxLumenMeshCards = 12;
constexpr std::size_t CacheByteBudget = 64 << 20;

std::thread::id GameThread;

std::size_t ByteSize(const FDistanceFieldVolumeData& Data)
{
    return sizeof(Data) + Data.AlwaysLoadedMip.size() + Data.StreamableMips.size();
}

std::size_t ByteSize(const FCardRepresentationData& Data)
{
    return sizeof(Data) + Data.CardBuildData.size() * sizeof(FLumenCardBuildData);
}

std::shared_ptr<FMeshCardBuildTask> MakeCardTask(const FFieldBuildTask& From, const FBox& DistanceFieldBounds)
{
    auto Task = std::make_shared<FMeshCardBuildTask>();
    Task->MaterialData = From.MaterialData;
    Task->Geometry = From.Geometry;
    Task->TargetMesh = From.TargetMesh;
    Task->MeshKey = From.MeshKey;
    Task->MaxLumenMeshCards = MaxLumenMeshCards;
    Task->DistanceFieldBounds = DistanceFieldBounds;
    Task->CardData = std::make_shared<FCardRepresentationData>();
    return Task;
}

// Cards follow the mesh's distance field, so waiting for them waits for the fields first.
class FMeshCardBuildQueue : public FFieldBuildQueue {
public:
    explicit FMeshCardBuildQueue(FFieldBuildQueue& InDistanceFields)
        : FFieldBuildQueue(AsyncCardBuild), DistanceFields(InDistanceFields)
    {
    }

    void WaitForMeshBuilds(const UStaticMesh* Mesh) override
    {
        DistanceFields.WaitForMeshBuilds(Mesh);
        FFieldBuildQueue::WaitForMeshBuilds(Mesh);
    }

    void WaitForAllBuilds() override
    {
        do {
            DistanceFields.WaitForAllBuilds();
            FFieldBuildQueue::WaitForAllBuilds();
        } while (DistanceFields.GetOutstandingCount() > 0 || GetOutstandingCount() > 0);
    }

protected:
    static std::uint64_t Key(const FMeshCardBuildTask& Task)
    {
        const FBox& Bounds = Task.DistanceFieldBounds;
        const double Settings[] = {double(Task.MaxLumenMeshCards),
                                   double(Bounds.bIsValid),
                                   Bounds.Min.x,
                                   Bounds.Min.y,
                                   Bounds.Min.z,
                                   Bounds.Max.x,
                                   Bounds.Max.y,
                                   Bounds.Max.z,
                                   MinDensity.GetNumber(),
                                   NormalThreshold.GetNumber(),
                                   SurfelDirection.GetNumber()};
        return HashBuildInput(Task, Settings);
    }

    bool TakeFromCache(FFieldBuildTask& Base) override
    {
        auto& Task = static_cast<FMeshCardBuildTask&>(Base);
        const std::shared_ptr<const FCardRepresentationData> Found = Cache.Find(Key(Task), *Task.Geometry);
        if (!Found)
            return false;
        *Task.CardData = *Found;
        Task.bBuilt = true;
        return true;
    }

    void Generate(FFieldBuildTask& Base) override
    {
        auto& Task = static_cast<FMeshCardBuildTask&>(Base);
        Task.bBuilt = IMeshUtilities_H::Get().GenerateMeshCards(
            *Task.Geometry, Task.MaterialData, Task.DistanceFieldBounds, Task.MaxLumenMeshCards,
            Task.bGenerateDistanceFieldAsIfTwoSided, *Task.CardData, &Task.Cancel);
        if (Task.bBuilt && !Task.Cancel)
            Cache.Add(Key(Task), Task.Geometry, std::make_shared<FCardRepresentationData>(*Task.CardData),
                      ByteSize(*Task.CardData));
    }

    void Apply(FFieldBuildTask& Base, const std::shared_ptr<UStaticMesh>& Mesh) override
    {
        auto& Task = static_cast<FMeshCardBuildTask&>(Base);
        if (Task.bBuilt)
            Mesh->SetCardRepresentationData(std::move(Task.CardData));
    }

private:
    FFieldBuildQueue& DistanceFields;
    TFieldBuildCache<FCardRepresentationData> Cache{CacheByteBudget};
};

std::unique_ptr<FMeshCardBuildQueue> GMeshCardBuildQueue;

// On the game thread, right after the mesh's distance field is applied, so that the mesh is never seen idle
// between the two.
void BeginMeshCardBuild(const std::shared_ptr<UStaticMesh>& Mesh, const FFieldBuildTask& From,
                        const FBox& DistanceFieldBounds)
{
    if (!Mesh->GetCardRepresentationData())
        Mesh->SetCardRepresentationData(std::make_shared<FCardRepresentationData>());
    if (GMeshCardBuildQueue)
        GMeshCardBuildQueue->QueueBuild(MakeCardTask(From, DistanceFieldBounds));
}

class FDistanceFieldBuildQueue : public FFieldBuildQueue {
public:
    FDistanceFieldBuildQueue() : FFieldBuildQueue(AsyncBuildQueue) {}

protected:
    static std::uint64_t Key(const FDistanceFieldBuildTask& Task)
    {
        const double Settings[] = {Task.DistanceFieldResolutionScale, MaxPerMeshResolution.GetNumber(),
                                   DefaultVoxelDensity.GetNumber()};
        return HashBuildInput(Task, Settings);
    }

    bool TakeFromCache(FFieldBuildTask& Base) override
    {
        auto& Task = static_cast<FDistanceFieldBuildTask&>(Base);
        const std::shared_ptr<const FDistanceFieldVolumeData> Found = Cache.Find(Key(Task), *Task.Geometry);
        if (!Found)
            return false;
        *Task.VolumeData = *Found;
        return true;
    }

    void Generate(FFieldBuildTask& Base) override
    {
        auto& Task = static_cast<FDistanceFieldBuildTask&>(Base);
        IMeshUtilities_H::Get().GenerateSignedDistanceFieldVolumeData(
            *Task.Geometry, Task.MaterialData, Task.DistanceFieldResolutionScale,
            Task.bGenerateDistanceFieldAsIfTwoSided, *Task.VolumeData, &Task.Cancel);
        if (!Task.Cancel)
            Cache.Add(Key(Task), Task.Geometry, std::make_shared<FDistanceFieldVolumeData>(*Task.VolumeData),
                      ByteSize(*Task.VolumeData));
    }

    void Apply(FFieldBuildTask& Base, const std::shared_ptr<UStaticMesh>& Mesh) override
    {
        auto& Task = static_cast<FDistanceFieldBuildTask&>(Base);
        const FBox Bounds = Task.VolumeData->LocalSpaceMeshBounds;
        Mesh->SetDistanceFieldData(std::move(Task.VolumeData));
        BeginMeshCardBuild(Mesh, Task, Bounds);
    }

private:
    TFieldBuildCache<FDistanceFieldVolumeData> Cache{CacheByteBudget};
};

std::unique_ptr<FDistanceFieldBuildQueue> GDistanceFieldBuildQueue;

// Applies what has finished every frame, distance fields before cards, and drops the builds of meshes that went.
class FDistanceFieldHelperTicker : public Trackable {
public:
    FDistanceFieldHelperTicker()
    {
        CoreTicker().Add(this, [](float) { Tick(); });
    }

    static void Tick()
    {
        for (FFieldBuildQueue* Queue : {static_cast<FFieldBuildQueue*>(GDistanceFieldBuildQueue.get()),
                                        static_cast<FFieldBuildQueue*>(GMeshCardBuildQueue.get())})
            if (Queue) {
                Queue->CancelOrphanedTasks();
                Queue->ApplyFinishedBuilds(false);
            }
    }
};

std::unique_ptr<FDistanceFieldHelperTicker> Ticker;

} // namespace

void FDistanceFieldHelperModule::StartupModule()
{
    GameThread = std::this_thread::get_id();
    std::vector<ConsoleVariable*> Variables = {&AsyncBuildQueue,     &AsyncCardBuild,  &MaxPerMeshResolution,
                                               &DefaultVoxelDensity, &SurfelDirection, &MinDensity,
                                               &NormalThreshold,     &ParallelBuild};
    for (ConsoleVariable& Variable : HeightFieldVariables)
        Variables.push_back(&Variable);
    ApplyConfiguration(Variables);
    GDistanceFieldBuildQueue = std::make_unique<FDistanceFieldBuildQueue>();
    GMeshCardBuildQueue = std::make_unique<FMeshCardBuildQueue>(*GDistanceFieldBuildQueue);
    Ticker = std::make_unique<FDistanceFieldHelperTicker>();
}

void FDistanceFieldHelperModule::ShutdownModule()
{
    if (GDistanceFieldBuildQueue)
        GDistanceFieldBuildQueue->ShutdownQueue();
    GDistanceFieldBuildQueue.reset();
    if (GMeshCardBuildQueue)
        GMeshCardBuildQueue->ShutdownQueue();
    GMeshCardBuildQueue.reset();
    Ticker.reset();
}

bool FDistanceFieldHelperModule::IsInGameThread()
{
    return std::this_thread::get_id() == GameThread;
}

void BuildMeshDistanceField(const std::shared_ptr<UStaticMesh>& Mesh)
{
    if (!Mesh || !GDistanceFieldBuildQueue || !GMeshCardBuildQueue)
        return;
    const FBox& Bounds = Mesh->GetBounds();
    const FVector Diagonal = Bounds.Max - Bounds.Min;
    if (!(Math::SizeSquared(Diagonal) >= MinSquaredDiagonal))
        return;
    const std::unordered_set<const UStaticMesh*> Earlier = {Mesh.get()};
    GDistanceFieldBuildQueue->CancelMeshBuilds(Earlier);
    GMeshCardBuildQueue->CancelMeshBuilds(Earlier);

    auto Task = std::make_shared<FDistanceFieldBuildTask>();
    Task->MaterialData = MakeDistanceFieldMaterialData(*Mesh);
    Task->Geometry = std::make_shared<const FMeshBuildGeometry>(FMeshBuildGeometry::From(*Mesh));
    Task->TargetMesh = Mesh;
    Task->MeshKey = Mesh.get();
    Task->DistanceFieldResolutionScale = ResolutionScale;
    Task->VolumeData = std::make_shared<FDistanceFieldVolumeData>();
    GDistanceFieldBuildQueue->QueueBuild(std::move(Task));
}

bool IsDistanceFieldBuilding()
{
    if (!GDistanceFieldBuildQueue || !GMeshCardBuildQueue)
        return false;
    return GDistanceFieldBuildQueue->GetOutstandingCount() >= 1 || GMeshCardBuildQueue->GetOutstandingCount() >= 1;
}

void SetDistanceFieldBuildsWaitedFor(bool bWaitedFor)
{
    FieldTasks::SetWaitedFor(bWaitedFor);
}

void FinishDistanceFieldBuilds(const UStaticMesh& Mesh)
{
    if (GMeshCardBuildQueue)
        GMeshCardBuildQueue->WaitForMeshBuilds(&Mesh);
}

void FinishAllDistanceFieldBuilds()
{
    if (GMeshCardBuildQueue)
        GMeshCardBuildQueue->WaitForAllBuilds();
}
