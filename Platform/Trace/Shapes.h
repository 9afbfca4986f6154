#pragma once

#include "Platform/Core/Box.h"

#include <array>

// The convex shapes that queries work with, in world space.

struct FOrientedBox {
    // The sign of a half size does not matter, and it may be zero.
    static FOrientedBox Make(const FVector& Center, const FVector& HalfSize, const FQuat& Rotation)
    {
        return {Center, glm::abs(HalfSize), glm::mat3_cast(Rotation)};
    }

    FVector ToLocal(const FVector& Point) const { return (Point - Center) * Axes; }
    // Half the length of the box's shadow on a unit direction.
    double ReachAlong(const FVector& Direction) const { return glm::dot(glm::abs(Direction * Axes), HalfSize); }
    FVector ClosestPoint(const FVector& Point) const;
    FBox GetBounds() const;

    FVector Center{0};
    FVector HalfSize{0};
    glm::dmat3 Axes{1};
};

struct FSphere {
    FVector ClosestPoint(const FVector& Point) const;
    FBox GetBounds() const { return {Center - Radius, Center + Radius}; }

    FVector Center{0};
    double Radius = 0;
};

// Upright: all points within the radius of a vertical line piece. Without a length it is a sphere.
struct FCapsule {
    FBox GetBounds() const;

    FVector Center{0};
    double Radius = 0;
    double HalfLength = 0;
};

struct FTriangle {
    // Out of the front, of unit length; zero for a triangle without area.
    FVector GetNormal() const;
    FVector ClosestPoint(const FVector& Point) const;
    FBox GetBounds() const { return FBox::Around(Corners); }

    std::array<FVector, 3> Corners;
};
