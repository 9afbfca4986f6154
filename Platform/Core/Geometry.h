#pragma once

#include "Platform/Core/Math.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

// Lines, segments and polygons. A polygon closes from its last vertex to its first; "counter-clockwise" is said of
// X pointing right and Y up.
namespace Geometry {

// Of a segment without length, its start.
template <glm::length_t N, class T>
glm::vec<N, T> NearestPointOnSegment(const glm::vec<N, T>& Point, const glm::vec<N, T>& Start,
                                     const glm::vec<N, T>& End)
{
    const T SquaredLength = Math::SizeSquared(End - Start);
    if (SquaredLength <= std::numeric_limits<float>::min())
        return Start;
    const T Along = glm::dot(Point - Start, End - Start) / SquaredLength;
    return Along >= 1 ? End : Along > 0 ? Start + (End - Start) * Along : Start;
}

template <glm::length_t N, class T>
T DistanceToSegment(const glm::vec<N, T>& Point, const glm::vec<N, T>& Start, const glm::vec<N, T>& End)
{
    return glm::distance(Point, NearestPointOnSegment(Point, Start, End));
}

// The point of segment A and the point of segment B that lie nearest to each other.
std::pair<FVector, FVector> NearestPointsOfSegments(const FVector& StartA, const FVector& EndA, const FVector& StartB,
                                                    const FVector& EndB);

struct Segment2D {
    FVector2D Start{0};
    FVector2D End{0};

    double GetLength() const { return glm::distance(Start, End); }
    // Of unit length, or zero when the ends coincide.
    FVector2D GetDirection() const { return Math::SafeNormal(End - Start, 0); }
};

// A quarter turn counter-clockwise, of unit length; zero for a zero vector.
inline FVector2D LeftNormal(const FVector2D& Direction)
{
    return Math::SafeNormal(FVector2D(-Direction.y, Direction.x));
}

// Where the endless lines through two segments cross. Lines are parallel when the sine of their angle is not above
// the threshold.
std::optional<FVector2D> IntersectLines(const Segment2D& A, const Segment2D& B,
                                        double ParallelThreshold = Math::SmallNumber);

// Where the line through A along DirectionA meets the line through B along DirectionB; Fallback where they are
// parallel or a direction is zero.
FVector2D MeetLines(const FVector2D& A, const FVector2D& DirectionA, const FVector2D& B, const FVector2D& DirectionB,
                    const FVector2D& Fallback);

// Where two segments cross or touch, each taken to be longer by Slack at both ends. Of a stretch that they share,
// the end nearer to the start of A.
std::optional<FVector2D> IntersectSegments(const Segment2D& A, const Segment2D& B, double Slack = Math::SmallNumber,
                                           double ParallelThreshold = Math::SmallNumber);

// Positive for a counter-clockwise polygon.
double SignedArea(std::span<const FVector2D> Polygon);

// By winding number. A point on the outline may fall on either side.
bool IsPointInPolygon(const FVector2D& Point, std::span<const FVector2D> Polygon);

using Triangle = std::array<int, 3>;

// Indices of the n - 2 triangles of a polygon without holes. They wind as the polygon does; as the fill of a hole,
// against it. An outline that crosses itself still gives triangles, though they may overlap.
std::vector<Triangle> TriangulateSimplePolygon(std::span<const FVector2D> Polygon, bool bAsHoleFill = false);

} // namespace Geometry
