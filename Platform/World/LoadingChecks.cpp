#include "Platform/World/LoadingChecks.h"

#include <algorithm>
#include <vector>

namespace LoadingChecks {
namespace {

std::vector<std::pair<WeakOwner, std::function<bool()>>>& Checks()
{
    static std::vector<std::pair<WeakOwner, std::function<bool()>>> All;
    return All;
}

} // namespace

void Add(WeakOwner Owner, std::function<bool()> IsLoading)
{
    std::erase_if(Checks(), [](const auto& Check) { return !Check.first.IsAlive(); });
    Checks().emplace_back(std::move(Owner), std::move(IsLoading));
}

bool IsLoading()
{
    return std::ranges::any_of(Checks(), [](const auto& Check) {
        const std::shared_ptr<const void> Pinned = Check.first.Pin();
        return Check.first.IsAlive() && Check.second();
    });
}

} // namespace LoadingChecks
