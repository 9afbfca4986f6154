#pragma once

#include <functional>

// The one pool on which lighting data are built. It runs at the lowest priority, beside the renderer's own work,
// and its parallel loop lets the calling thread help, so a loop started from any thread always ends.
namespace FieldTasks {

// Runs Body(0) ... Body(Count - 1), one item at a time per thread, and returns when all are done.
void ParallelFor(int Count, const std::function<void(int)>& Body, bool bSingleThreaded = false);

// Starts the work on the pool.
void Enqueue(std::function<void()> Work);

} // namespace FieldTasks
