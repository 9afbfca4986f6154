#pragma once

#include "Platform/Trace/Shapes.h"

#include <optional>

// Where something that moves along a line first meets an obstacle.
struct FContact {
    // The part of the way that was covered, from 0 to 1.
    double Time = 0;
    FVector ImpactPoint{0};
    // Of unit length, from the obstacle towards what hit it.
    FVector ImpactNormal{0};
    // The two overlapped before anything moved.
    bool bStartPenetrating = false;
    // The triangle of a mesh; -1 for other obstacles.
    int FaceIndex = -1;
};

// The times between which a line lies in a box.
struct FTimeSpan {
    double Enter = 0;
    double Exit = 1;
};

namespace Contact {

// Shapes that reach no deeper into each other than this, in cm, only touch: they do not overlap, and can slide.
inline constexpr double TouchTolerance = 0.01;

std::optional<FTimeSpan> ClipToBox(const FVector& Start, const FVector& Motion, const FBox& Box);

// A line that starts inside a box or sphere hits it at once. A triangle is hit from either side.
std::optional<FContact> Line(const FVector& Start, const FVector& Motion, const FTriangle& Obstacle);
std::optional<FContact> Line(const FVector& Start, const FVector& Motion, const FOrientedBox& Obstacle);
std::optional<FContact> Line(const FVector& Start, const FVector& Motion, const FSphere& Obstacle);

// Without motion these test for an overlap.
std::optional<FContact> Sweep(const FOrientedBox& Box, const FVector& Motion, const FTriangle& Obstacle);
std::optional<FContact> Sweep(const FOrientedBox& Box, const FVector& Motion, const FOrientedBox& Obstacle);
std::optional<FContact> Sweep(const FOrientedBox& Box, const FVector& Motion, const FSphere& Obstacle);
std::optional<FContact> Sweep(const FCapsule& Capsule, const FVector& Motion, const FTriangle& Obstacle);
std::optional<FContact> Sweep(const FCapsule& Capsule, const FVector& Motion, const FOrientedBox& Obstacle);
std::optional<FContact> Sweep(const FCapsule& Capsule, const FVector& Motion, const FSphere& Obstacle);

} // namespace Contact
