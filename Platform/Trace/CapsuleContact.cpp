#include "Platform/Trace/Contact.h"

namespace {

// In cm.
constexpr double CloseEnough = 1e-6;

struct FNearest {
    FVector OnObstacle;
    // Towards the capsule's axis; zero where that passes through the obstacle.
    FVector Direction;
    double Distance;
};

// The distance to a convex shape has one minimum along a line, which halving finds.
FNearest FindNearest(const FVector& Center, double HalfLength, const auto& Obstacle)
{
    constexpr double HeightPrecision = 1e-4;
    FVector OnAxis = Center;
    FVector OnObstacle = Obstacle.ClosestPoint(OnAxis);
    for (double Step = HalfLength / 2; Step > HeightPrecision && OnObstacle.z != OnAxis.z; Step /= 2) {
        OnAxis.z += OnObstacle.z > OnAxis.z ? Step : -Step;
        OnObstacle = Obstacle.ClosestPoint(OnAxis);
    }
    return {OnObstacle, Math::SafeNormal(OnAxis - OnObstacle), glm::distance(OnAxis, OnObstacle)};
}

// The gap to a convex shape closes ever more slowly, so a step that would close it at the present rate is safe.
std::optional<FContact> Advance(const FCapsule& Capsule, const FVector& Motion, const auto& Obstacle)
{
    constexpr int MostSteps = 64;
    double Time = 0;
    for (int Step = 0; Step < MostSteps && Time <= 1; ++Step) {
        const FNearest Nearest = FindNearest(Capsule.Center + Motion * Time, Capsule.HalfLength, Obstacle);
        const double Gap = Nearest.Distance - Capsule.Radius;
        if (Gap <= CloseEnough)
            return FContact{Time, Nearest.OnObstacle, Nearest.Direction == FVector(0) ? Math::Up : Nearest.Direction};
        const double Approach = -glm::dot(Motion, Nearest.Direction);
        if (Approach <= 0)
            break;
        Time += Gap / Approach;
    }
    return std::nullopt;
}

// A slightly thinner capsule decides whether this is more than a touch; the real one says where it stops.
std::optional<FContact> SweepCapsule(const FCapsule& Capsule, const FVector& Motion, const auto& Obstacle)
{
    FCapsule Thinner = Capsule;
    Thinner.Radius = std::max(Capsule.Radius - Contact::TouchTolerance, Capsule.Radius / 2);
    std::optional<FContact> Deep = Advance(Thinner, Motion, Obstacle);
    if (!Deep)
        return std::nullopt;
    Deep->bStartPenetrating = Deep->Time == 0;
    return Deep->bStartPenetrating ? Deep : Advance(Capsule, Motion, Obstacle);
}

} // namespace

std::optional<FContact> Contact::Sweep(const FCapsule& Capsule, const FVector& Motion, const FTriangle& Obstacle)
{
    return SweepCapsule(Capsule, Motion, Obstacle);
}

std::optional<FContact> Contact::Sweep(const FCapsule& Capsule, const FVector& Motion, const FOrientedBox& Obstacle)
{
    return SweepCapsule(Capsule, Motion, Obstacle);
}

std::optional<FContact> Contact::Sweep(const FCapsule& Capsule, const FVector& Motion, const FSphere& Obstacle)
{
    return SweepCapsule(Capsule, Motion, Obstacle);
}
