#pragma once

#include "Platform/Core/WeakOwner.h"

#include <functional>

// Whether something that the scene is to show is still on its way, such as a model that is being fetched. A capture
// waits until nothing is, so that a picture taken just after a placement shows what was placed. A check ends with its
// owner. Game thread only.
namespace LoadingChecks {

void Add(WeakOwner Owner, std::function<bool()> IsLoading);
bool IsLoading();

} // namespace LoadingChecks
