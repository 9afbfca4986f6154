#include "Platform/MeshUtilities/FieldTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// How many parallel loops this thread is inside.
thread_local int LoopsEntered = 0;

bool WaitFor(const std::function<bool()>& Condition, std::chrono::milliseconds Most)
{
    const auto Deadline = std::chrono::steady_clock::now() + Most;
    while (!Condition())
        if (std::chrono::steady_clock::now() > Deadline)
            return false;
        else
            std::this_thread::sleep_for(1ms);
    return true;
}

} // namespace

// A build that was cancelled is waited for until it stops. Its parallel loop must end with its own pieces: a thread
// that took up another whole build while it waited for them would keep the waiter for as long as that build took.
TEST(FieldTasks, ALoopThatWaitsForItsLastPiecesTakesUpNoOtherWork)
{
    constexpr int Builds = 8;
    std::atomic<bool> bReleased = false;
    std::atomic<int> PiecesHeld = 0;
    std::atomic<bool> bLoopDone = false;
    FieldTasks::Enqueue([&] {
        ++LoopsEntered;
        // The pieces that other threads take are held there, so that this thread waits for them once its own are done.
        FieldTasks::ParallelFor(16, [&](int) {
            if (LoopsEntered > 0) {
                std::this_thread::sleep_for(5ms);
                return;
            }
            ++PiecesHeld;
            WaitFor([&] { return bReleased.load(); }, 5000ms);
        });
        --LoopsEntered;
        bLoopDone = true;
    });
    // With a single thread on the pool nothing is taken by another, and the loop ends by itself.
    WaitFor([&] { return PiecesHeld > 0 || bLoopDone; }, 2000ms);

    std::atomic<int> Done = 0;
    std::atomic<int> RanInsideALoop = 0;
    for (int Build = 0; Build < Builds; ++Build)
        FieldTasks::Enqueue([&] {
            if (LoopsEntered > 0)
                ++RanInsideALoop;
            ++Done;
        });
    std::this_thread::sleep_for(100ms);
    bReleased = true;

    ASSERT_TRUE(WaitFor([&] { return bLoopDone && Done == Builds; }, 30000ms));
    EXPECT_EQ(RanInsideALoop, 0);
}
