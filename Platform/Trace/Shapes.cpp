#include "Platform/Trace/Shapes.h"

namespace {

FVector ClosestOnSegment(const FVector& From, const FVector& To, const FVector& Point)
{
    const FVector Edge = To - From;
    const double LengthSquared = Math::SizeSquared(Edge);
    return LengthSquared > 0 ? From + Edge * glm::clamp(glm::dot(Point - From, Edge) / LengthSquared, 0.0, 1.0) : From;
}

} // namespace

FVector FOrientedBox::ClosestPoint(const FVector& Point) const
{
    return Center + Axes * glm::clamp(ToLocal(Point), -HalfSize, HalfSize);
}

FBox FOrientedBox::GetBounds() const
{
    const FVector Extent(ReachAlong(Math::Forward), ReachAlong(Math::Right), ReachAlong(Math::Up));
    return {Center - Extent, Center + Extent};
}

FVector FSphere::ClosestPoint(const FVector& Point) const
{
    const double Distance = glm::distance(Point, Center);
    return Distance <= Radius ? Point : Center + (Point - Center) * (Radius / Distance);
}

FBox FCapsule::GetBounds() const
{
    const FVector Extent(Radius, Radius, Radius + HalfLength);
    return {Center - Extent, Center + Extent};
}

FVector FTriangle::GetNormal() const
{
    constexpr double LeastAreaSquared = 1e-24;
    return Math::SafeNormal(glm::cross(Corners[2] - Corners[0], Corners[1] - Corners[0]), LeastAreaSquared);
}

FVector FTriangle::ClosestPoint(const FVector& Point) const
{
    const FVector Normal = GetNormal();
    FVector Closest = Point - Normal * glm::dot(Point - Corners[0], Normal);
    double LeastSquared = std::numeric_limits<double>::infinity();
    for (int Index = 0; Index < 3; ++Index) {
        const FVector& From = Corners[Index];
        const FVector& To = Corners[(Index + 1) % 3];
        const bool bInsideEdge = glm::dot(glm::cross(Point - From, To - From), Normal) > 0;
        if (bInsideEdge)
            continue;
        const FVector OnEdge = ClosestOnSegment(From, To, Point);
        if (const double Squared = Math::SizeSquared(Point - OnEdge); Squared < LeastSquared) {
            LeastSquared = Squared;
            Closest = OnEdge;
        }
    }
    return Closest;
}
