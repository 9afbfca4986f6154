#include "Platform/Core/Tasks.h"

#include <QThreadPool>

#include <mutex>
#include <utility>

namespace Tasks {
namespace {

std::mutex PostedLock;
std::vector<std::function<void()>> Posted;

std::vector<std::function<void()>> TakePosted()
{
    const std::scoped_lock Lock(PostedLock);
    return std::exchange(Posted, {});
}

} // namespace

void PostToGameThread(std::function<void()> Task)
{
    const std::scoped_lock Lock(PostedLock);
    Posted.push_back(std::move(Task));
}

void RunNextFrame(WeakOwner Owner, std::function<void()> Task)
{
    PostToGameThread([Call = Delegate<void()>(std::move(Owner), std::move(Task))] { Call.ExecuteIfBound(); });
}

void RunInBackground(std::function<void()> Work)
{
    QThreadPool::globalInstance()->start(std::move(Work));
}

void RunPosted()
{
    for (const std::function<void()>& Task : TakePosted())
        Task();
}

void Shutdown()
{
    QThreadPool::globalInstance()->waitForDone();
    TakePosted();
}

} // namespace Tasks

MulticastDelegate<float>& CoreTicker()
{
    static MulticastDelegate<float> Ticker;
    return Ticker;
}
