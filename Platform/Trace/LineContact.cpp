#include "Platform/Trace/Contact.h"

namespace {

FContact InsideFromTheStart(const FVector& Start, const FVector& Motion)
{
    return {.ImpactPoint = Start, .ImpactNormal = -Math::SafeNormal(Motion), .bStartPenetrating = true};
}

} // namespace

std::optional<FTimeSpan> Contact::ClipToBox(const FVector& Start, const FVector& Motion, const FBox& Box)
{
    FTimeSpan Span;
    for (int Axis = 0; Axis < 3; ++Axis) {
        const double Low = Box.Min[Axis] - Start[Axis];
        const double High = Box.Max[Axis] - Start[Axis];
        if (Motion[Axis] != 0) {
            const double Inverse = 1 / Motion[Axis];
            Span.Enter = std::max(Span.Enter, std::min(Low * Inverse, High * Inverse));
            Span.Exit = std::min(Span.Exit, std::max(Low * Inverse, High * Inverse));
        }
        if (Span.Enter > Span.Exit || (Motion[Axis] == 0 && (Low > 0 || High < 0)))
            return std::nullopt;
    }
    return Span;
}

std::optional<FContact> Contact::Line(const FVector& Start, const FVector& Motion, const FTriangle& Obstacle)
{
    // So that no line slips through between two neighbours.
    constexpr double EdgeSlack = 1e-6;
    const FVector Normal = Obstacle.GetNormal();
    const double Approach = glm::dot(Motion, Normal);
    if (Approach == 0)
        return std::nullopt;
    const double Time = glm::dot(Obstacle.Corners[0] - Start, Normal) / Approach;
    const FVector Point = Start + Motion * Time;
    if (Time < 0 || Time > 1 || glm::distance(Obstacle.ClosestPoint(Point), Point) > EdgeSlack)
        return std::nullopt;
    return FContact{Time, Point, Approach < 0 ? Normal : -Normal};
}

std::optional<FContact> Contact::Line(const FVector& Start, const FVector& Motion, const FOrientedBox& Obstacle)
{
    const FVector LocalStart = Obstacle.ToLocal(Start);
    const FVector LocalMotion = Motion * Obstacle.Axes;
    const auto Span = ClipToBox(LocalStart, LocalMotion, {-Obstacle.HalfSize, Obstacle.HalfSize});
    if (!Span)
        return std::nullopt;
    if (Span->Enter == 0)
        return InsideFromTheStart(Start, Motion);

    // The face through which the line came in is the one that the point is least far behind.
    const FVector Side = -glm::sign(LocalMotion);
    const FVector Depth = Obstacle.HalfSize - Side * (LocalStart + LocalMotion * Span->Enter);
    int Face = -1;
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Side[Axis] != 0 && (Face < 0 || Depth[Axis] < Depth[Face]))
            Face = Axis;
    return FContact{Span->Enter, Start + Motion * Span->Enter, Obstacle.Axes[Face] * Side[Face]};
}

std::optional<FContact> Contact::Line(const FVector& Start, const FVector& Motion, const FSphere& Obstacle)
{
    const FVector ToCenter = Obstacle.Center - Start;
    if (glm::length(ToCenter) <= Obstacle.Radius)
        return InsideFromTheStart(Start, Motion);
    const FVector Direction = Math::SafeNormal(Motion);
    const double Along = glm::dot(ToCenter, Direction);
    const double HalfChordSquared = Obstacle.Radius * Obstacle.Radius - Math::SizeSquared(ToCenter - Direction * Along);
    if (Along <= 0 || HalfChordSquared <= 0)
        return std::nullopt;
    const double Time = (Along - std::sqrt(HalfChordSquared)) / glm::length(Motion);
    if (Time > 1)
        return std::nullopt;
    const FVector Point = Start + Motion * Time;
    return FContact{Time, Point, (Point - Obstacle.Center) / Obstacle.Radius};
}
