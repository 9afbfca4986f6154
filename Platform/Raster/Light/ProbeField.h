#pragma once

#include "Platform/Core/Box.h"

#include <array>
#include <vector>

// The diffuse light at a place: for red, green and blue, its gradient over the normal and its mean.
using FProbeLight = glm::mat3x4;

inline FVector3f LightOnSurface(const FProbeLight& Light, const FVector3f& Normal)
{
    return glm::max(FVector4f(Normal, 1) * Light, 0.0f);
}

// The light of the sky and of lit surfaces, known at the points of a grid.
struct FProbeField {
    // A probe says nothing of what lies behind one of its planes, which keeps light from passing through walls.
    // Each is a normal towards the probe, and the probe's distance as a share of GetPlaneRange.
    using FPlanes = std::array<FVector4f, 3>;
    static constexpr FVector4f NoPlane{0, 0, 0, 1};
    // Of a probe inside a solid.
    static constexpr FVector4f HidesAll{0, 0, 0, -1};

    // Covers the bounds, as finely as a limited number of probes allows.
    explicit FProbeField(const FBox3f& Bounds);

    int GetCount() const { return Counts.x * Counts.y * Counts.z; }
    int IndexOf(const FIntVector& Cell) const { return (Cell.z * Counts.y + Cell.y) * Counts.x + Cell.x; }
    FIntVector CellOf(int Index) const
    {
        return {Index % Counts.x, Index / Counts.x % Counts.y, Index / (Counts.x * Counts.y)};
    }
    FVector3f PositionOf(int Index) const { return Origin + FVector3f(CellOf(Index)) * Step; }
    float GetPlaneRange() const { return glm::length(Step); }

    // The nearest probe around a point that has it in front of all its planes; -1 without one.
    int FindProbe(const FVector3f& Point) const;

    FVector3f Origin;
    FVector3f Step;
    FIntVector Counts;
    std::vector<FProbeLight> Light;
    std::vector<FPlanes> Planes;
};
