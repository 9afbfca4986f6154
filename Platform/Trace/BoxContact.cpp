#include "Platform/Trace/Contact.h"

#include <algorithm>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

std::pair<double, double> ShadowOf(const FOrientedBox& Box, const FVector& Axis)
{
    const double Middle = glm::dot(Box.Center, Axis);
    return {Middle - Box.ReachAlong(Axis), Middle + Box.ReachAlong(Axis)};
}

std::pair<double, double> ShadowOf(const FTriangle& Triangle, const FVector& Axis)
{
    const auto& [A, B, C] = Triangle.Corners;
    return std::minmax({glm::dot(A, Axis), glm::dot(B, Axis), glm::dot(C, Axis)});
}

// Two convex shapes overlap exactly while their shadows overlap on every face normal and on the common normal of
// every pair of edges. This narrows that time down, one axis after the other.
template <class Shape>
class SeparatingAxisSweep {
public:
    SeparatingAxisSweep(const FOrientedBox& InBox, const FVector& InMotion, const Shape& InObstacle)
        : Box(InBox), Motion(InMotion), Obstacle(InObstacle)
    {
    }

    std::optional<FContact> Run(std::initializer_list<FVector> Faces, std::initializer_list<FVector> Edges)
    {
        const auto Separates = [this](const FVector& Axis) { return !Narrow(Axis); };
        if (std::ranges::any_of(Faces, Separates))
            return std::nullopt;
        for (int Axis = 0; Axis < 3; ++Axis)
            if (Separates(Box.Axes[Axis]))
                return std::nullopt;
        for (int Axis = 0; Axis < 3; ++Axis)
            for (const FVector& Edge : Edges)
                if (Separates(Math::SafeNormal(glm::cross(Box.Axes[Axis], Edge))))
                    return std::nullopt;
        return MakeContact();
    }

private:
    // False when no time is left.
    bool Narrow(const FVector& Axis)
    {
        if (Axis == FVector(0))
            return true;
        const auto [BoxMin, BoxMax] = ShadowOf(Box, Axis);
        const auto [Min, Max] = ShadowOf(Obstacle, Axis);
        const double Speed = glm::dot(Motion, Axis);
        // How far the box has to go, in the direction in which it moves, to reach the obstacle and to be past it.
        const double Reach = Speed >= 0 ? Min - BoxMax : BoxMin - Max;
        const double Past = Speed >= 0 ? Max - BoxMin : BoxMax - Min;
        const FVector Ahead = Speed >= 0 ? Axis : -Axis;
        NoteWayOut(-Reach, -Ahead);
        NoteWayOut(Past, Ahead);
        if (Speed == 0)
            return Reach < -Contact::TouchTolerance && Past > Contact::TouchTolerance;

        const double Rate = 1 / std::abs(Speed);
        if (Reach >= -Contact::TouchTolerance && Reach * Rate > TouchTime) {
            TouchTime = Reach * Rate;
            TouchNormal = -Ahead;
        }
        Overlap.Enter = std::max(Overlap.Enter, (Reach + Contact::TouchTolerance) * Rate);
        Overlap.Exit = std::min(Overlap.Exit, (Past - Contact::TouchTolerance) * Rate);
        return Overlap.Enter < Overlap.Exit;
    }

    void NoteWayOut(double Length, const FVector& Direction)
    {
        if (Length >= Depth)
            return;
        Depth = Length;
        WayOut = Direction;
    }

    FContact MakeContact() const
    {
        const bool bPenetrating = Depth > Contact::TouchTolerance;
        const double Time = bPenetrating ? 0 : std::max(TouchTime, 0.0);
        return {Time, NearestPointAt(Time), bPenetrating ? WayOut : TouchNormal, bPenetrating};
    }

    // Going to and fro between two convex shapes leads to where they meet.
    FVector NearestPointAt(double Time) const
    {
        constexpr int Rounds = 4;
        FOrientedBox Moved = Box;
        Moved.Center += Motion * Time;
        FVector Point = Moved.Center;
        for (int Round = 0; Round < Rounds; ++Round)
            Point = Obstacle.ClosestPoint(Moved.ClosestPoint(Point));
        return Point;
    }

    const FOrientedBox& Box;
    const FVector& Motion;
    const Shape& Obstacle;
    FTimeSpan Overlap;
    double TouchTime = -Infinity;
    FVector TouchNormal{0};
    // The shortest way out of the obstacle at the start; negative outside it.
    double Depth = Infinity;
    FVector WayOut{0};
};

} // namespace

std::optional<FContact> Contact::Sweep(const FOrientedBox& Box, const FVector& Motion, const FTriangle& Obstacle)
{
    const auto& [A, B, C] = Obstacle.Corners;
    return SeparatingAxisSweep(Box, Motion, Obstacle).Run({Obstacle.GetNormal()}, {B - A, C - B, A - C});
}

std::optional<FContact> Contact::Sweep(const FOrientedBox& Box, const FVector& Motion, const FOrientedBox& Obstacle)
{
    const std::initializer_list<FVector> Axes{Obstacle.Axes[0], Obstacle.Axes[1], Obstacle.Axes[2]};
    return SeparatingAxisSweep(Box, Motion, Obstacle).Run(Axes, Axes);
}

// Seen from the box, it is the sphere that moves.
std::optional<FContact> Contact::Sweep(const FOrientedBox& Box, const FVector& Motion, const FSphere& Obstacle)
{
    std::optional<FContact> Found = Sweep(FCapsule{Obstacle.Center, Obstacle.Radius}, -Motion, Box);
    if (Found) {
        Found->ImpactPoint += Motion * Found->Time;
        Found->ImpactNormal = -Found->ImpactNormal;
    }
    return Found;
}
