#pragma once

#include "Platform/Core/Math.h"

#include <optional>
#include <span>
#include <vector>

// Directions towards the windows, through which a room sees the sky. Each window is a rectangle fitted to its
// glass, and a direction is chosen towards a point of one of them, picked by how large it looks from the surface, so
// that the windows of other rooms and those behind a surface cost no samples. What a chosen direction brings is found
// by following it, so the light is the same whatever the rectangles are; they only lessen the noise where they fit
// the glass.
class WindowSampler {
public:
    // A window's pane, as a parallelogram.
    struct FPane {
        FVector3f Corner;
        FVector3f EdgeA;
        FVector3f EdgeB;
        FVector3f Normal;
        float Area;
    };
    // The rectangle that covers triangles of glass, seen along the normal of the largest; nothing for none.
    static std::optional<FPane> Fit(std::span<const FVector3f> Corners);

    // Keeps the largest windows, up to a number that keeps each bounce quick.
    void Add(const FPane& Pane);
    bool IsEmpty() const { return Panes.empty(); }

    // The chances of choosing each window from a surface, which are nil for those behind it; false where none lies
    // in front.
    struct FWeights {
        std::vector<float> Cumulative;
        float Sum = 0;
    };
    bool Weigh(const FVector3f& Position, const FVector3f& Normal, FWeights& Weights) const;
    // A direction towards a point of a window; Pick chooses the window.
    FVector3f Sample(const FVector3f& Position, const FWeights& Weights, float Pick, FVector2f U) const;
    // The density of choosing the direction, per unit of solid angle.
    float Pdf(const FVector3f& Position, const FVector3f& Direction, const FWeights& Weights) const;

private:
    static std::optional<FPane> Parallelogram(const FVector3f& Corner, const FVector3f& EdgeA, const FVector3f& EdgeB);

    static constexpr std::size_t MostPanes = 64;
    std::vector<FPane> Panes;
};
