#pragma once

#include "Plugins/DistanceFieldHelper/FieldBuildTask.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ConsoleVariable;

// Turns requests for one kind of lighting data into data on the meshes. Builds run on the low-priority pool; their
// results reach the meshes on the game thread. The queue owns a task from QueueBuild until it is applied or dropped.
class FFieldBuildQueue {
public:
    using FTaskPointer = std::shared_ptr<FFieldBuildTask>;
    using FPredicate = std::function<bool(const FFieldBuildTask&)>;

    explicit FFieldBuildQueue(const ConsoleVariable& InBackgroundVariable);
    FFieldBuildQueue(const FFieldBuildQueue&) = delete;
    virtual ~FFieldBuildQueue();

    // From any thread. A task whose mesh is already gone is dropped at once.
    void QueueBuild(FTaskPointer Task);
    // Game thread. Drops every task of these meshes: unstarted work never runs; running work is told to stop and
    // waited for.
    void CancelMeshBuilds(const std::unordered_set<const UStaticMesh*>& Meshes);
    void CancelMatchingTasks(const FPredicate& Predicate);
    // Game thread. Drops the tasks of the meshes that went away; it looks over the outstanding tasks only when a mesh
    // has gone since its last look, as a frame of a large home's build, with thousands of tasks outstanding, has none.
    void CancelOrphanedTasks();
    // Game thread: hands finished results to their meshes, with a time limit of one frame's budget when asked.
    void ApplyFinishedBuilds(bool bLimitTime);
    int GetOutstandingCount() const;
    // Game thread: applies what is outstanding for the mesh, or everything, taking queued work over onto this thread.
    virtual void WaitForMeshBuilds(const UStaticMesh* Mesh);
    virtual void WaitForAllBuilds();
    // Drops every task and accepts no more background work: what comes after builds at once.
    void ShutdownQueue();

protected:
    // On the worker: fills the task's output.
    virtual void Generate(FFieldBuildTask& Task) = 0;
    // On the game thread, with the mesh alive.
    virtual void Apply(FFieldBuildTask& Task, const std::shared_ptr<UStaticMesh>& Mesh) = 0;
    // Finds a result of equal content built before; true when the task needs no work.
    virtual bool TakeFromCache(FFieldBuildTask& Task) = 0;
    // What the time limit of ApplyFinishedBuilds is measured with.
    virtual std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now(); }

private:
    void RunBuild(const FTaskPointer& Task);
    FTaskPointer TakeCompleted();
    void DiscardTasks(const std::vector<FTaskPointer>& Tasks);
    // Runs the given tasks that no worker has begun, then waits for those that run; false when there were none.
    bool FinishTasks(const std::vector<FTaskPointer>& Tasks);
    // Under the lock: a task joins or leaves the outstanding ones and the list of its mesh.
    void Reference(const FTaskPointer& Task);
    void Unreference(const FTaskPointer& Task);
    // Takes the lock: the outstanding tasks of one mesh, or all of them.
    std::vector<FTaskPointer> TasksOf(const UStaticMesh* Mesh) const;
    std::vector<FTaskPointer> AllTasks() const;

    const ConsoleVariable& BackgroundVariable;
    mutable std::mutex Lock;
    std::unordered_set<FTaskPointer> ReferencedTasks;
    std::unordered_set<FTaskPointer> CompletedTasks;
    // The outstanding tasks of each mesh, so that one mesh's requests are found without looking at every other's.
    std::unordered_map<const UStaticMesh*, std::vector<FTaskPointer>> TasksByMesh;
    std::atomic<bool> bShutDown = false;
    // The count of meshes gone when the outstanding tasks were last looked over for orphans.
    std::optional<std::uint64_t> ReleasedAtLastLook;
};
