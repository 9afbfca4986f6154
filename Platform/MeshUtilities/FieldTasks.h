#pragma once

#include <functional>

// The one pool on which lighting data are built. It runs at the lowest priority, beside the renderer's own work,
// and its parallel loop lets the calling thread help, so a loop started from any thread always ends.
namespace FieldTasks {

// Runs Body(0) ... Body(Count - 1), one item at a time per thread, and returns when all are done.
void ParallelFor(int Count, const std::function<void(int)>& Body, bool bSingleThreaded = false);

// Starts the work on the pool.
void Enqueue(std::function<void()> Work);

// While the designer waits for the builds, such as while a solution opens, work started from then on may use every
// core but one instead of a quarter.
void SetWaitedFor(bool bWaitedFor);

} // namespace FieldTasks
