#pragma once

#include "Platform/Core/Delegate.h"

// Work that leaves the game thread, and its way back.
namespace Tasks {

// From any thread: runs the task early in the next frame. It must hold what it touches weakly.
void PostToGameThread(std::function<void()> Task);

// Runs the task early in the next frame, unless its owner is gone by then.
void RunNextFrame(WeakOwner Owner, std::function<void()> Task);

// Runs the work on a pool thread.
void RunInBackground(std::function<void()> Work);

// Runs the work on a pool thread and hands its result to Done on the game thread, unless the owner is gone by then.
template <class WorkFunction, class DoneFunction>
void RunInBackground(WeakOwner Owner, WorkFunction Work, DoneFunction Done)
{
    RunInBackground([Owner = std::move(Owner), Work = std::move(Work), Done = std::move(Done)]() mutable {
        auto Result = std::make_shared<std::invoke_result_t<WorkFunction&>>(Work());
        RunNextFrame(std::move(Owner), [Done = std::move(Done), Result]() mutable { Done(std::move(*Result)); });
    });
}

// For the frame loop: runs what was posted before this call.
void RunPosted();

// For the exit: waits for the pool, and drops what has been posted.
void Shutdown();

} // namespace Tasks

// Raised once per frame with the frame time in seconds, for whatever ticks without being part of the world.
MulticastDelegate<float>& CoreTicker();

// While one exists no frame runs. Hold it around a nested event loop, such as a system dialog's, so that nothing
// ticks under the handler that is waiting.
class FramePause {
public:
    FramePause() { ++Count; }
    FramePause(const FramePause&) = delete;
    ~FramePause() { --Count; }

    static bool IsPaused() { return Count > 0; }

private:
    static inline int Count = 0;
};
