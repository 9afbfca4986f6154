#include "Platform/MeshUtilities/FieldTasks.h"

#include "Platform/Core/HandOver.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace FieldTasks {
namespace {

int Cores()
{
    return static_cast<int>(std::thread::hardware_concurrency());
}

// A quarter of the cores, so that the viewport, which draws on the processor, keeps its pace while they build.
tbb::task_arena& BackgroundArena()
{
    static tbb::task_arena Pool(std::max(2, Cores() / 4), 1, tbb::task_arena::priority::low);
    return Pool;
}

// While a load waits for them, every core but the game thread's: the designer has nothing else to wait for.
tbb::task_arena& WaitedForArena()
{
    static tbb::task_arena Pool(std::max(2, Cores() - 1), 1, tbb::task_arena::priority::low);
    return Pool;
}

std::atomic<bool> bWaitedFor = false;
// The arena whose work this thread runs, so that a parallel loop inside it stays there.
thread_local tbb::task_arena* CurrentArena = nullptr;

tbb::task_arena& Arena()
{
    return CurrentArena ? *CurrentArena : bWaitedFor ? WaitedForArena() : BackgroundArena();
}

// The work waiting for an arena. The work goes through a lock rather than inside the arena's task, whose hand-over
// between threads the thread sanitizer cannot see; the task itself is a plain function.
struct FQueue {
    tbb::task_arena& (*Arena)();
    void (*RunNext)();
    std::mutex Lock;
    std::deque<std::function<void()>> Work;

    void Run()
    {
        std::function<void()> Next;
        {
            const std::scoped_lock Held(Lock);
            Next = std::move(Work.front());
            Work.pop_front();
        }
        CurrentArena = &Arena();
        Next();
        CurrentArena = nullptr;
    }
};

void RunNextInBackground();
void RunNextWaitedFor();

// Never destroyed: a build may still be running on the pool while the program exits.
FQueue& BackgroundQueue()
{
    static auto* Queue = new FQueue{&BackgroundArena, &RunNextInBackground};
    return *Queue;
}

FQueue& WaitedForQueue()
{
    static auto* Queue = new FQueue{&WaitedForArena, &RunNextWaitedFor};
    return *Queue;
}

void RunNextInBackground()
{
    BackgroundQueue().Run();
}

void RunNextWaitedFor()
{
    WaitedForQueue().Run();
}

} // namespace

void ParallelFor(int Count, const std::function<void(int)>& Body, bool bSingleThreaded)
{
    if (Count <= 0)
        return;
    if (bSingleThreaded) {
        for (int Index = 0; Index < Count; ++Index)
            Body(Index);
        return;
    }
    const HandOver::FLoop Loop;
    // Isolated: a thread that waits for the last pieces of its loop would otherwise take up other work of the arena,
    // such as a whole build of another mesh, and the loop would return only once that was done. A build that was
    // cancelled would then keep the game thread, which waits for it to stop, for as long as the other build took.
    Arena().execute([&] {
        tbb::this_task_arena::isolate([&] {
            tbb::parallel_for(tbb::blocked_range<int>(0, Count, 1),
                              Loop.Wrap([&](const tbb::blocked_range<int>& Range) {
                                  for (int Index = Range.begin(); Index != Range.end(); ++Index)
                                      Body(Index);
                              }),
                              tbb::simple_partitioner());
        });
    });
    Loop.Join();
}

void Enqueue(std::function<void()> Work)
{
    FQueue& Queue = bWaitedFor ? WaitedForQueue() : BackgroundQueue();
    {
        const std::scoped_lock Lock(Queue.Lock);
        Queue.Work.push_back(std::move(Work));
    }
    Queue.Arena().enqueue(Queue.RunNext);
}

void SetWaitedFor(bool bNow)
{
    bWaitedFor = bNow;
}

} // namespace FieldTasks
