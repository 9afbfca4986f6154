#pragma once

#include "Platform/Core/Math.h"

#include <span>

// The search behind UMathAloLibrary::GetPolygonVisualCenter: square cells cover the polygon's box, and only those
// that could still hold a better point than the best so far are split.
namespace VisualCenter {

FVector2f Find(std::span<const FVector2f> Polygon, float Precision);

// To the outline: positive inside, negative outside.
double PointToPolygonDistance(const FVector2f& Point, std::span<const FVector2f> Polygon);

} // namespace VisualCenter
