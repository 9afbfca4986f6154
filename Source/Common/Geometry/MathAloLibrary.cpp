#include "Common/Geometry/MathAloLibrary.h"

#include "Common/Geometry/VisualCenter.h"
#include "Platform/Core/Geometry.h"

namespace {

constexpr float DefaultPrecision = 1;

float AngleOfCosine(double Cosine)
{
    return static_cast<float>(glm::degrees(std::acos(std::isnan(Cosine) ? -1 : std::clamp(Cosine, -1.0, 1.0))));
}

std::vector<FVector2f> ToSinglePrecision(const std::vector<FVector2D>& Vertices)
{
    return {Vertices.begin(), Vertices.end()};
}

} // namespace

float UMathAloLibrary::GetClockwiseAngleByVector(const FVector2D& A)
{
    return AngleOfCosine(A.x / glm::length(A));
}

float UMathAloLibrary::GetVectorBetweenAngle(const FVector2D& A, const FVector2D& B)
{
    const float Angle = AngleOfCosine(glm::dot(A, B) / std::sqrt(Math::SizeSquared(A) * Math::SizeSquared(B)));
    return Math::Cross(A, B) > 0 ? 360 - Angle : Angle;
}

int UMathAloLibrary::GetPointSide(const FVector2D& A, const FVector2D& B, const FVector2D& C, float Tolerance)
{
    const double Turn = Math::Cross(C - B, B - A);
    return Turn > Tolerance ? 1 : Turn < -Tolerance ? 2 : 0;
}

float UMathAloLibrary::IsNearestOnSegment2D(const FVector2D& Point, const FVector2D& Start, const FVector2D& End,
                                            FVector2D& OutNearest)
{
    const FVector2D Nearest = Geometry::NearestPointOnSegment(Point, Start, End);
    const double Distance = glm::distance(Point, Nearest);
    OutNearest = Nearest;
    return static_cast<float>(Distance);
}

bool UMathAloLibrary::IsOnSegment2D(const FVector2D& Point, const FVector2D& Start, const FVector2D& End)
{
    return glm::all(glm::lessThanEqual(glm::min(Start, End), Point)) &&
           glm::all(glm::lessThanEqual(Point, glm::max(Start, End)));
}

FVector2D UMathAloLibrary::MirrorPointAlongLine(const FVector2D& Point, const FVector2D& Center,
                                                const FVector2D& Normal)
{
    return Point - 2 * glm::dot(Point - Center, Normal) * Normal;
}

float UMathAloLibrary::GetPolygonArea(const std::vector<FVector2f>& Vertices)
{
    return GetPolygonAreaBP({Vertices.begin(), Vertices.end()});
}

float UMathAloLibrary::GetPolygonAreaBP(const std::vector<FVector2D>& Vertices)
{
    return static_cast<float>(std::abs(Geometry::SignedArea(Vertices)));
}

FVector2f UMathAloLibrary::GetPolygonVisualCenter(const std::vector<FVector2f>& Vertices, float Precision)
{
    return VisualCenter::Find(Vertices, Precision);
}

FVector2D UMathAloLibrary::GetPolygonVisualCenterBP(const std::vector<FVector2D>& Vertices, bool /*bDebug*/)
{
    return GetPolygonVisualCenter(ToSinglePrecision(Vertices), DefaultPrecision);
}

bool UMathAloLibrary::IsOverlap(float LowA, float HighA, float LowB, float HighB)
{
    return LowA > LowB ? HighB >= LowA : HighA >= LowB;
}

bool UMathAloLibrary::IsContainRange(float LowA, float HighA, float LowB, float HighB)
{
    return LowA <= LowB && HighA >= HighB;
}

FVector2f UMathAloLibrary::GetOverlapRange(float LowA, float HighA, float LowB, float HighB)
{
    return IsOverlap(LowA, HighA, LowB, HighB) ? FVector2f(std::max(LowA, LowB), std::min(HighA, HighB)) : FVector2f(0);
}

bool UMathAloLibrary::SubtractRange(float LowA, float HighA, float LowB, float HighB, FVector2D& OutLeft,
                                    FVector2D& OutRight)
{
    if (!IsOverlap(LowA, HighA, LowB, HighB))
        return false;
    if (LowA < LowB)
        OutLeft = {LowA, LowB};
    if (HighA > HighB)
        OutRight = {HighB, HighA};
    return LowA < LowB || HighA > HighB;
}

FVector2f UMathAloLibrary::GetNearestRange(const std::vector<FVector2f>& Ranges, float X)
{
    const auto Gap = [X](const FVector2f& Range) { return std::max({Range.x - X, X - Range.y, 0.f}); };
    return Ranges.empty() ? FVector2f(0) : std::ranges::min(Ranges, {}, Gap);
}

std::vector<FVector2f> UMathAloLibrary::GetFreeRanges(const std::vector<FVector2f>& Ranges, FVector2f Span,
                                                      float MinLength)
{
    std::vector<FVector2f> Free;
    float Cursor = Span.x;
    const auto AddGapUpTo = [&](float End) {
        if (End > Cursor && End - Cursor >= MinLength)
            Free.emplace_back(Cursor, End);
    };
    for (const FVector2f& Range : Ranges) {
        AddGapUpTo(Range.x);
        Cursor = std::max(Cursor, Range.y);
    }
    AddGapUpTo(Span.y);
    return Free;
}

void UMathAloLibrary::Test1()
{
    GetPolygonVisualCenter({{-3, 2}, {-3, -2}, {3, -2}, {3, 2}, {2, 2}, {2, 0}, {0, 0}, {0, -1}, {-2, -1}, {-2, 2}},
                           DefaultPrecision);
}
