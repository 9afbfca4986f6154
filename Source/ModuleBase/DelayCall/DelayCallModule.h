#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Delegate.h"

#include <source_location>

// How long a delayed call waits: Delay::Frames(2), Delay::Seconds(60).Looping().
struct Delay {
    static Delay Frames(float Count) { return {.Amount = Count}; }
    static Delay Seconds(float Time) { return {.Amount = Time, .bUseSeconds = true}; }

    Delay Looping() const { return {Amount, bUseSeconds, true, bLogDestroy}; }

    float Amount = 0;
    bool bUseSeconds = false;
    bool bLoop = false;
    bool bLogDestroy = false;
};

struct FDelayCall {
    // What Elapsed holds when the call is not counting.
    static constexpr float Stopped = -1;
    static constexpr float Removed = -2;

    ~FDelayCall();

    ::Delegate<void()> Delegate;
    // The scheduling function and its line.
    QString Name;
    float Seconds = 0;
    std::uint16_t Frames = 0;
    bool bUseSeconds = false;
    bool bLoop = false;
    bool bLogDestroy = false;
    // The frames or seconds counted so far.
    float Elapsed = 0;
};

// Controls a call for as long as that call exists. Used from the call's own handler, each operation ends the call.
class FDelayCallHandle {
public:
    FDelayCallHandle() = default;
    explicit FDelayCallHandle(std::weak_ptr<FDelayCall> InCall) : Call(std::move(InCall)) {}

    bool IsValid() const { return !Call.expired(); }
    bool IsRunning() const;

    // Each says whether the call still existed.
    bool Restart() const { return SetElapsed(0); }
    bool Stop() const { return SetElapsed(FDelayCall::Stopped); }
    bool Cancel() const { return SetElapsed(FDelayCall::Removed); }

private:
    bool SetElapsed(float Elapsed) const;

    std::weak_ptr<FDelayCall> Call;
};

// The application's one timer service: runs work on the game thread after some frames or seconds.
class UDelayCallModule : public ManagerComponent<UDelayCallModule> {
public:
    UDelayCallModule() { bCanEverTick = true; }

    // The caller binds Delegate of the result at once.
    FDelayCall& NewDelayCall(Delay Wait, std::source_location Caller = std::source_location::current());
    FDelayCall& NewDelayCallHandle(FDelayCallHandle& OutHandle, Delay Wait,
                                   std::source_location Caller = std::source_location::current());

protected:
    void TickComponent(float DeltaTime) override;

private:
    std::vector<std::shared_ptr<FDelayCall>> ActiveList;
    std::vector<std::shared_ptr<FDelayCall>> PendingList;
};

// Schedules a handler: CallLater(Delay::Frames(2), {this, &UThing::Refresh}). Between levels there is no module;
// nothing is scheduled then, and the handle is empty.
FDelayCallHandle CallLater(Delay Wait, Delegate<void()> Handler,
                           std::source_location Caller = std::source_location::current());
