#include "Platform/Core/Geometry.h"

#include <algorithm>
#include <numeric>

namespace Geometry {
namespace {

// Positive when C lies to the left of the way from A to B.
double Turn(const FVector2D& A, const FVector2D& B, const FVector2D& C)
{
    return Math::Cross(B - A, C - A);
}

// How far along the segment's line the point lies from its start.
double Project(const Segment2D& Segment, const FVector2D& Point)
{
    return glm::dot(Point - Segment.Start, Segment.GetDirection());
}

// Segments that are parallel, or have no length, meet only where an end of one lies on the other.
std::optional<FVector2D> FirstSharedEnd(const Segment2D& A, const Segment2D& B, double Slack)
{
    if (DistanceToSegment(A.Start, B.Start, B.End) <= Slack)
        return A.Start;
    const FVector2D& Nearer = Project(A, B.Start) <= Project(A, B.End) ? B.Start : B.End;
    return DistanceToSegment(Nearer, A.Start, A.End) <= Slack ? std::optional(Nearer) : std::nullopt;
}

// What is left of a polygon while its ears are cut off.
class EarClipper {
public:
    explicit EarClipper(std::span<const FVector2D> InPolygon)
        : Polygon(InPolygon), Winding(SignedArea(Polygon) < 0 ? -1 : 1), Ring(Polygon.size())
    {
        std::iota(Ring.begin(), Ring.end(), 0);
    }

    bool IsDone() const { return Ring.size() < 3; }

    Triangle CutEar()
    {
        // Without any ear the outline is not simple; a corner without area, else any, is cut so that the work ends.
        if (!SeekCorner([&](const Triangle& Corner) { return IsEar(Corner); }))
            SeekCorner([&](const Triangle& Corner) { return Convexity(Corner[0], Corner[1], Corner[2]) == 0; });
        const Triangle Ear = CurrentCorner();
        Ring.erase(Ring.begin() + static_cast<std::ptrdiff_t>(Cursor));
        Cursor %= Ring.size();
        return Ear;
    }

private:
    Triangle CurrentCorner() const
    {
        return {Ring[(Cursor + Ring.size() - 1) % Ring.size()], Ring[Cursor], Ring[(Cursor + 1) % Ring.size()]};
    }

    bool SeekCorner(auto Matches)
    {
        for (std::size_t Tried = 0; Tried < Ring.size(); ++Tried, Cursor = (Cursor + 1) % Ring.size())
            if (Matches(CurrentCorner()))
                return true;
        return false;
    }

    double Convexity(int A, int B, int C) const { return Winding * Turn(Polygon[A], Polygon[B], Polygon[C]); }

    bool IsEar(const Triangle& Corner) const
    {
        return Convexity(Corner[0], Corner[1], Corner[2]) > 0 &&
               std::ranges::none_of(Ring, [&](int Vertex) { return Blocks(Vertex, Corner); });
    }

    bool Blocks(int Vertex, const Triangle& Corner) const
    {
        for (int Side = 0; Side < 3; ++Side)
            if (Polygon[Vertex] == Polygon[Corner[Side]] || Convexity(Corner[Side], Corner[(Side + 1) % 3], Vertex) < 0)
                return false;
        return true;
    }

    std::span<const FVector2D> Polygon;
    double Winding;
    std::vector<int> Ring;
    std::size_t Cursor = 0;
};

} // namespace

std::pair<FVector, FVector> NearestPointsOfSegments(const FVector& StartA, const FVector& EndA, const FVector& StartB,
                                                    const FVector& EndB)
{
    const FVector AlongA = EndA - StartA, AlongB = EndB - StartB;
    const FVector Normal = glm::cross(AlongA, AlongB);
    const double Skew = Math::SizeSquared(Normal);
    // From where the endless lines come nearest, one projection each way settles on the segments.
    const double Fraction = Skew > 0 ? glm::dot(glm::cross(StartB - StartA, AlongB), Normal) / Skew : 0;
    const FVector OnB = NearestPointOnSegment(StartA + AlongA * std::clamp(Fraction, 0.0, 1.0), StartB, EndB);
    return {NearestPointOnSegment(OnB, StartA, EndA), OnB};
}

std::optional<FVector2D> IntersectLines(const Segment2D& A, const Segment2D& B, double ParallelThreshold)
{
    const FVector2D DirectionA = A.GetDirection(), DirectionB = B.GetDirection();
    const double Sine = Math::Cross(DirectionA, DirectionB);
    if (std::abs(Sine) <= ParallelThreshold)
        return std::nullopt;
    return A.Start + DirectionA * (Math::Cross(B.Start - A.Start, DirectionB) / Sine);
}

FVector2D MeetLines(const FVector2D& A, const FVector2D& DirectionA, const FVector2D& B, const FVector2D& DirectionB,
                    const FVector2D& Fallback)
{
    return IntersectLines({A, A + DirectionA}, {B, B + DirectionB}).value_or(Fallback);
}

std::optional<FVector2D> IntersectSegments(const Segment2D& A, const Segment2D& B, double Slack,
                                           double ParallelThreshold)
{
    const std::optional<FVector2D> Crossing = IntersectLines(A, B, ParallelThreshold);
    if (!Crossing)
        return FirstSharedEnd(A, B, Slack);
    const auto Reaches = [&](const Segment2D& Segment) {
        const double Along = Project(Segment, *Crossing);
        return Along >= -Slack && Along <= Segment.GetLength() + Slack;
    };
    return Reaches(A) && Reaches(B) ? Crossing : std::nullopt;
}

double SignedArea(std::span<const FVector2D> Polygon)
{
    double Doubled = 0;
    for (std::size_t Index = 2; Index < Polygon.size(); ++Index)
        Doubled += Turn(Polygon[0], Polygon[Index - 1], Polygon[Index]);
    return Doubled / 2;
}

bool IsPointInPolygon(const FVector2D& Point, std::span<const FVector2D> Polygon)
{
    int Windings = 0;
    for (std::size_t Index = 0; Index < Polygon.size(); ++Index) {
        const FVector2D &From = Polygon[Index], &To = Polygon[(Index + 1) % Polygon.size()];
        if (From.y <= Point.y && To.y > Point.y && Turn(From, To, Point) > 0)
            ++Windings;
        else if (From.y > Point.y && To.y <= Point.y && Turn(From, To, Point) < 0)
            --Windings;
    }
    return Windings != 0;
}

std::vector<Triangle> TriangulateSimplePolygon(std::span<const FVector2D> Polygon, bool bAsHoleFill)
{
    std::vector<Triangle> Triangles;
    for (EarClipper Clipper(Polygon); !Clipper.IsDone();) {
        Triangle& Ear = Triangles.emplace_back(Clipper.CutEar());
        if (bAsHoleFill)
            std::swap(Ear[1], Ear[2]);
    }
    return Triangles;
}

} // namespace Geometry
