#include "ModuleBase/DelayCall/DelayCallModule.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Math.h"

#include <algorithm>

namespace {

// Counts one tick and fires the call when it is due. False when the call is over.
bool Advance(FDelayCall& Call, float DeltaTime)
{
    if (Call.Elapsed <= FDelayCall::Stopped)
        return Call.Elapsed > FDelayCall::Removed;
    Call.Elapsed += Call.bUseSeconds ? DeltaTime : 1;
    if (Call.Elapsed < (Call.bUseSeconds ? Call.Seconds : Call.Frames))
        return true;

    Call.Delegate.ExecuteIfBound();
    const bool bAgain = Call.bLoop && Call.Elapsed > 0;
    Call.Elapsed = bAgain ? 0 : FDelayCall::Removed;
    return bAgain;
}

} // namespace

FDelayCall::~FDelayCall()
{
    if (bLogDestroy)
        Log(ELogLevel::Notice, Name);
}

bool FDelayCallHandle::IsRunning() const
{
    const std::shared_ptr<FDelayCall> Held = Call.lock();
    return Held && Held->Elapsed >= 0;
}

bool FDelayCallHandle::SetElapsed(float Elapsed) const
{
    const std::shared_ptr<FDelayCall> Held = Call.lock();
    if (Held)
        Held->Elapsed = Elapsed;
    return Held != nullptr;
}

FDelayCall& UDelayCallModule::NewDelayCall(Delay Wait, std::source_location Caller)
{
    FDelayCall& Call = *PendingList.emplace_back(std::make_shared<FDelayCall>());
    Call.Name = QString("%1(%2)").arg(FunctionText(Caller)).arg(Caller.line());
    Call.bUseSeconds = Wait.bUseSeconds;
    Call.bLoop = Wait.bLoop;
    Call.bLogDestroy = Wait.bLogDestroy;
    if (Wait.bUseSeconds)
        Call.Seconds = Wait.Amount;
    else
        Call.Frames = static_cast<std::uint16_t>(std::clamp(Math::RoundToInt(Wait.Amount), 0, UINT16_MAX));
    return Call;
}

FDelayCall& UDelayCallModule::NewDelayCallHandle(FDelayCallHandle& OutHandle, Delay Wait, std::source_location Caller)
{
    FDelayCall& Call = NewDelayCall(Wait, Caller);
    OutHandle = FDelayCallHandle(PendingList.back());
    return Call;
}

void UDelayCallModule::TickComponent(float DeltaTime)
{
    std::ranges::move(PendingList, std::back_inserter(ActiveList));
    PendingList.clear();
    // A finished call goes at once, so that a later handler of this tick cannot restart it in vain.
    for (std::shared_ptr<FDelayCall>& Call : ActiveList)
        if (!Advance(*Call, DeltaTime))
            Call.reset();
    std::erase(ActiveList, nullptr);
}

FDelayCallHandle CallLater(Delay Wait, Delegate<void()> Handler, std::source_location Caller)
{
    FDelayCallHandle Handle;
    if (UDelayCallModule* Module = UDelayCallModule::Get())
        Module->NewDelayCallHandle(Handle, Wait, Caller).Delegate = std::move(Handler);
    return Handle;
}
