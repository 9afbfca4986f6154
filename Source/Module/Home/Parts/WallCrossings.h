#pragma once

#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/Core/Math.h"

// Keeps the edited layer a graph in which walls meet only at shared points.
namespace WallCrossings {

// In cm: what comes this near crosses or touches.
inline constexpr double Tolerance = 0.015;

// Cuts the wall and the straight walls that it crosses, and joins them. With bRemoveParallel, one that lies along it
// is removed instead.
void SplitAtCrossings(const WallPtr& Wall, bool bRemoveParallel);

// The straight walls that are parallel to a segment and touch it, in their order from its start.
WallList FindCollinearWalls(const FVector2D& From, const FVector2D& To);

} // namespace WallCrossings
