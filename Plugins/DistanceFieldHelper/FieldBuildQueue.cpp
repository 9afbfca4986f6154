#include "Plugins/DistanceFieldHelper/FieldBuildQueue.h"

#include "Platform/Core/Console.h"
#include "Platform/MeshUtilities/FieldTasks.h"
#include "Platform/Scene/StaticMesh.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

#include <chrono>

namespace {

constexpr std::chrono::duration<double> ApplyBudget(0.016);

} // namespace

FFieldBuildQueue::FFieldBuildQueue(const ConsoleVariable& InBackgroundVariable)
    : BackgroundVariable(InBackgroundVariable)
{
}

FFieldBuildQueue::~FFieldBuildQueue()
{
    ShutdownQueue();
}

void FFieldBuildQueue::QueueBuild(FTaskPointer Task)
{
    if (!Task || Task->IsMeshGone())
        return;
    const bool bCached = TakeFromCache(*Task);
    const bool bBackground =
        !bCached && !bShutDown && (BackgroundVariable.GetBool() || !FDistanceFieldHelperModule::IsInGameThread());
    {
        const std::scoped_lock Guard(Lock);
        // Asked again under the lock: a mesh that goes after this is counted after it, and looked for by the next
        // CancelOrphanedTasks.
        if (Task->IsMeshGone())
            return;
        Reference(Task);
        if (bCached) {
            Task->TryStart();
            Task->Finish();
            CompletedTasks.insert(Task);
            return;
        }
    }
    if (bBackground)
        FieldTasks::Enqueue([this, Task = std::move(Task)] {
            if (Task->TryStart())
                RunBuild(Task);
        });
    else if (Task->TryStart())
        RunBuild(Task);
}

void FFieldBuildQueue::RunBuild(const FTaskPointer& Task)
{
    if (!Task->Cancel)
        Generate(*Task);
    {
        const std::scoped_lock Guard(Lock);
        if (ReferencedTasks.contains(Task) && !Task->Cancel)
            CompletedTasks.insert(Task);
    }
    Task->Finish();
}

void FFieldBuildQueue::Reference(const FTaskPointer& Task)
{
    if (ReferencedTasks.insert(Task).second)
        TasksByMesh[Task->MeshKey].push_back(Task);
}

void FFieldBuildQueue::Unreference(const FTaskPointer& Task)
{
    CompletedTasks.erase(Task);
    if (ReferencedTasks.erase(Task) == 0)
        return;
    const auto Found = TasksByMesh.find(Task->MeshKey);
    if (Found == TasksByMesh.end())
        return;
    std::erase(Found->second, Task);
    if (Found->second.empty())
        TasksByMesh.erase(Found);
}

std::vector<FFieldBuildQueue::FTaskPointer> FFieldBuildQueue::TasksOf(const UStaticMesh* Mesh) const
{
    const std::scoped_lock Guard(Lock);
    const auto Found = TasksByMesh.find(Mesh);
    return Found == TasksByMesh.end() ? std::vector<FTaskPointer>() : Found->second;
}

void FFieldBuildQueue::CancelMeshBuilds(const std::unordered_set<const UStaticMesh*>& Meshes)
{
    std::vector<FTaskPointer> Matching;
    {
        const std::scoped_lock Guard(Lock);
        for (const UStaticMesh* Mesh : Meshes)
            if (const auto Found = TasksByMesh.find(Mesh); Found != TasksByMesh.end())
                Matching.insert(Matching.end(), Found->second.begin(), Found->second.end());
        for (const FTaskPointer& Task : Matching)
            Unreference(Task);
    }
    DiscardTasks(Matching);
}

void FFieldBuildQueue::CancelMatchingTasks(const FPredicate& Predicate)
{
    std::vector<FTaskPointer> Matching;
    {
        const std::scoped_lock Guard(Lock);
        for (const FTaskPointer& Task : ReferencedTasks)
            if (Predicate(*Task))
                Matching.push_back(Task);
        for (const FTaskPointer& Task : Matching)
            Unreference(Task);
    }
    DiscardTasks(Matching);
}

void FFieldBuildQueue::CancelOrphanedTasks()
{
    // Read before the look: a mesh that goes during it is looked for again the next time.
    const std::uint64_t Released = UStaticMesh::GetReleasedCount();
    if (Released == ReleasedAtLastLook)
        return;
    ReleasedAtLastLook = Released;
    CancelMatchingTasks([](const FFieldBuildTask& Task) { return Task.IsMeshGone(); });
}

void FFieldBuildQueue::DiscardTasks(const std::vector<FTaskPointer>& Tasks)
{
    // Every task is told first, so that they all stop at once rather than one after the other.
    for (const FTaskPointer& Task : Tasks)
        Task->Cancel = true;
    for (const FTaskPointer& Task : Tasks)
        Task->CancelAndWait();
}

FFieldBuildQueue::FTaskPointer FFieldBuildQueue::TakeCompleted()
{
    const std::scoped_lock Guard(Lock);
    if (CompletedTasks.empty())
        return nullptr;
    FTaskPointer Task = *CompletedTasks.begin();
    Unreference(Task);
    return Task;
}

void FFieldBuildQueue::ApplyFinishedBuilds(bool bLimitTime)
{
    const std::chrono::steady_clock::time_point Start = Now();
    while (!bLimitTime || Now() - Start < ApplyBudget) {
        const FTaskPointer Task = TakeCompleted();
        if (!Task)
            return;
        if (const std::shared_ptr<UStaticMesh> Mesh = Task->TargetMesh.lock())
            Apply(*Task, Mesh);
    }
}

int FFieldBuildQueue::GetOutstandingCount() const
{
    const std::scoped_lock Guard(Lock);
    return static_cast<int>(ReferencedTasks.size());
}

bool FFieldBuildQueue::FinishTasks(const std::vector<FTaskPointer>& Waiting)
{
    // Queued work is taken over by this thread; running work is waited for.
    for (const FTaskPointer& Task : Waiting) {
        if (Task->TryStart())
            RunBuild(Task);
        for (auto Now = Task->State.load(); Now == FFieldBuildTask::EState::Running; Now = Task->State.load())
            Task->State.wait(Now);
    }
    return !Waiting.empty();
}

void FFieldBuildQueue::WaitForMeshBuilds(const UStaticMesh* Mesh)
{
    do {
        CancelOrphanedTasks();
        ApplyFinishedBuilds(false);
    } while (FinishTasks(TasksOf(Mesh)));
}

std::vector<FFieldBuildQueue::FTaskPointer> FFieldBuildQueue::AllTasks() const
{
    const std::scoped_lock Guard(Lock);
    return {ReferencedTasks.begin(), ReferencedTasks.end()};
}

void FFieldBuildQueue::WaitForAllBuilds()
{
    do {
        CancelOrphanedTasks();
        ApplyFinishedBuilds(false);
    } while (FinishTasks(AllTasks()));
}

void FFieldBuildQueue::ShutdownQueue()
{
    std::vector<FTaskPointer> All;
    {
        const std::scoped_lock Guard(Lock);
        bShutDown = true;
        All.assign(ReferencedTasks.begin(), ReferencedTasks.end());
        ReferencedTasks.clear();
        CompletedTasks.clear();
        TasksByMesh.clear();
    }
    DiscardTasks(All);
}
