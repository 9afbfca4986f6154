#include "Platform/MeshUtilities/FieldTasks.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <thread>

namespace FieldTasks {
namespace {

// A quarter of the cores, so that the viewport, which draws on the processor, keeps its pace while they build.
int PoolConcurrency()
{
    return std::max(2, static_cast<int>(std::thread::hardware_concurrency()) / 4);
}

tbb::task_arena& Arena()
{
    static tbb::task_arena Pool(PoolConcurrency(), 1, tbb::task_arena::priority::low);
    return Pool;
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
    Arena().execute([&] {
        tbb::parallel_for(
            tbb::blocked_range<int>(0, Count, 1),
            [&](const tbb::blocked_range<int>& Range) {
                for (int Index = Range.begin(); Index != Range.end(); ++Index)
                    Body(Index);
            },
            tbb::simple_partitioner());
    });
}

void Enqueue(std::function<void()> Work)
{
    Arena().enqueue(std::move(Work));
}

} // namespace FieldTasks
