#include "Platform/Trace/Shapes.h"

#include "Platform/Core/Geometry.h"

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
        const FVector OnEdge = Geometry::NearestPointOnSegment(Point, From, To);
        if (const double Squared = Math::SizeSquared(Point - OnEdge); Squared < LeastSquared) {
            LeastSquared = Squared;
            Closest = OnEdge;
        }
    }
    return Closest;
}
