#include "Platform/MeshUtilities/FieldTasks.h"

#include "Platform/Core/HandOver.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <atomic>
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
    Arena().execute([&] {
        tbb::parallel_for(tbb::blocked_range<int>(0, Count, 1), Loop.Wrap([&](const tbb::blocked_range<int>& Range) {
            for (int Index = Range.begin(); Index != Range.end(); ++Index)
                Body(Index);
        }),
                          tbb::simple_partitioner());
    });
    Loop.Join();
}

void Enqueue(std::function<void()> Work)
{
    tbb::task_arena* Target = &(bWaitedFor ? WaitedForArena() : BackgroundArena());
    // The arena's queue is a hand-over that the thread sanitizer cannot see.
    auto Key = std::make_shared<const char>();
    HandOver::Release(Key.get());
    Target->enqueue([Target, Work = std::move(Work), Key = std::move(Key)] {
        HandOver::Acquire(Key.get());
        CurrentArena = Target;
        Work();
        CurrentArena = nullptr;
    });
}

void SetWaitedFor(bool bNow)
{
    bWaitedFor = bNow;
}

} // namespace FieldTasks
