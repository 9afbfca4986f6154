#pragma once

#include "Platform/Core/Math.h"

#include <vector>

// The plane geometry that the floor plan is written against; the script may call it too. Angles are in degrees, and
// "clockwise" is said of X pointing right and Y up. A range is (low, high), and its bounds belong to it.
class UMathAloLibrary {
public:
    // Against the X axis, 0 to 180 whichever side A is on. A zero vector gives 180.
    static float GetClockwiseAngleByVector(const FVector2D& A);
    // Clockwise from A to B, 0 to 360. A zero vector gives 180.
    static float GetVectorBetweenAngle(const FVector2D& A, const FVector2D& B);

    // 0 when the three points are in line, 1 when the way through them turns clockwise, 2 when counter-clockwise.
    static int GetPointSide(const FVector2D& A, const FVector2D& B, const FVector2D& C, float Tolerance);
    // The distance from Point to the segment.
    static float IsNearestOnSegment2D(const FVector2D& Point, const FVector2D& Start, const FVector2D& End,
                                      FVector2D& OutNearest);
    // Tests only the segment's box: the caller has made sure that Point is on its line.
    static bool IsOnSegment2D(const FVector2D& Point, const FVector2D& Start, const FVector2D& End);
    // Normal must be of unit length.
    static FVector2D MirrorPointAlongLine(const FVector2D& Point, const FVector2D& Center, const FVector2D& Normal);

    // Never negative.
    static float GetPolygonArea(const std::vector<FVector2f>& Vertices);
    static float GetPolygonAreaBP(const std::vector<FVector2D>& Vertices);
    // The point inside that lies farthest from the outline, to within Precision, which must be positive.
    // (0, 0) for an empty polygon or one with a vertex that is not finite.
    static FVector2f GetPolygonVisualCenter(const std::vector<FVector2f>& Vertices, float Precision);
    // With a precision of 1. bDebug has no effect.
    static FVector2D GetPolygonVisualCenterBP(const std::vector<FVector2D>& Vertices, bool bDebug = false);

    static bool IsOverlap(float LowA, float HighA, float LowB, float HighB);
    // Whether A contains B.
    static bool IsContainRange(float LowA, float HighA, float LowB, float HighB);
    // (0, 0) when they do not overlap.
    static FVector2f GetOverlapRange(float LowA, float HighA, float LowB, float HighB);
    // Cuts B out of A and writes what remains on either side. False when it wrote nothing: B misses A or covers it.
    static bool SubtractRange(float LowA, float HighA, float LowB, float HighB, FVector2D& OutLeft,
                              FVector2D& OutRight);
    // The first range that holds X, else the first with the nearest end; (0, 0) when there is none.
    static FVector2f GetNearestRange(const std::vector<FVector2f>& Ranges, float X);
    // The stretches of Span, of MinLength or more, that no range covers. The ranges ascend by their low bound.
    static std::vector<FVector2f> GetFreeRanges(const std::vector<FVector2f>& Ranges, FVector2f Span, float MinLength);

    // For a developer's debugger: runs the search for the visual centre on a built-in polygon.
    static void Test1();
};
