#include "Platform/Core/Geometry.h"
#include "Tests/Support/Printers.h"

namespace {

using namespace Geometry;
using Outline = std::vector<FVector2D>;

const Outline UShape{{0, 0}, {3, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};

TEST(Geometry, SegmentsMeetWhereTheyCrossTouchOrOverlap)
{
    const Segment2D Wall{{0, 0}, {10, 0}};
    const std::pair<Segment2D, std::optional<FVector2D>> Cases[] = {
        {{{4, -1}, {4, 1}}, {{4, 0}}}, {{{10, 0}, {10, 5}}, {{10, 0}}}, {{{4, 1}, {4, 5}}, {}},
        {{{0, 1}, {10, 1}}, {}},       {{{12, 0}, {7, 0}}, {{7, 0}}},   {{{-5, 0}, {15, 0}}, {{0, 0}}},
        {{{11, 0}, {12, 0}}, {}},      {{{3, 0}, {3, 0}}, {{3, 0}}},
    };
    for (const auto& [Other, Expected] : Cases)
        EXPECT_EQ(IntersectSegments(Wall, Other), Expected) << testing::PrintToString(Other.Start);
    EXPECT_TRUE(IntersectSegments(Wall, {{4, 0.5}, {4, 5}}, 1));
}

TEST(Geometry, NearestPointsStayOnTheirSegments)
{
    const FVector Start(0, 0, 0), End(10, 0, 0);
    using Points = std::pair<FVector, FVector>;
    EXPECT_EQ(NearestPointsOfSegments(Start, End, {5, -1, 2}, {5, 1, 2}), Points({5, 0, 0}, {5, 0, 2}));
    EXPECT_EQ(NearestPointsOfSegments(Start, End, {5, 1, 0}, {9, 3, 0}), Points({5, 0, 0}, {5, 1, 0}));
    EXPECT_EQ(NearestPointsOfSegments(Start, End, {15, 1, 0}, {12, 1, 0}), Points({10, 0, 0}, {12, 1, 0}));
}

TEST(Geometry, LinesMeetOrGiveTheFallbackAndAZeroSegmentIsItsStart)
{
    const FVector2D Fallback(-1, -1);
    EXPECT_EQ(MeetLines({0, 2}, {1, 0}, {3, 0}, {0, 5}, Fallback), FVector2D(3, 2));
    EXPECT_EQ(MeetLines({0, 2}, {1, 0}, {0, 3}, {-4, 0}, Fallback), Fallback) << "parallel";
    EXPECT_EQ(MeetLines({0, 2}, {0, 0}, {3, 0}, {0, 1}, Fallback), Fallback) << "no direction";
    EXPECT_EQ(LeftNormal({0, 0}), FVector2D(0, 0));
    EXPECT_EQ(LeftNormal({3, 0}), FVector2D(0, 1));

    const FVector2D Point(4, 4), Start(1, 1);
    EXPECT_EQ(NearestPointOnSegment(Point, Start, Start), Start);
    EXPECT_EQ(NearestPointOnSegment(Point, Start, {1, 3}), FVector2D(1, 3));
    EXPECT_EQ(NearestPointOnSegment(Point, {1, -2}, {1, 9}), FVector2D(1, 4));
}

TEST(Geometry, TheNotchOfAPolygonIsOutside)
{
    EXPECT_TRUE(IsPointInPolygon({1, 2}, UShape));
    EXPECT_FALSE(IsPointInPolygon({3, 3}, UShape));
    EXPECT_FALSE(IsPointInPolygon({-1, 2}, UShape));
    EXPECT_FALSE(IsPointInPolygon({0, 0}, {}));
}

TEST(Geometry, TrianglesCoverAPolygonOnceInItsOwnWinding)
{
    const Outline RepeatedCorners{{0, 0}, {4, 0}, {4, 0}, {4, 4}, {2, 1}, {2, 1}, {0, 4}, {0, 0}};
    for (Outline Polygon : {UShape, Outline(UShape.rbegin(), UShape.rend()), RepeatedCorners})
        for (std::size_t Start = 0; Start < Polygon.size(); ++Start) {
            std::ranges::rotate(Polygon, Polygon.begin() + 1);
            const std::vector<Triangle> Triangles = TriangulateSimplePolygon(Polygon);
            EXPECT_EQ(Triangles.size(), Polygon.size() - 2);
            double Covered = 0;
            for (const auto& [A, B, C] : Triangles) {
                const double Share = SignedArea(Outline{Polygon[A], Polygon[B], Polygon[C]}) / SignedArea(Polygon);
                EXPECT_GE(Share, 0);
                Covered += Share;
            }
            EXPECT_DOUBLE_EQ(Covered, 1);
        }
}

TEST(Geometry, TriangulationEndsOnAnyOutline)
{
    EXPECT_TRUE(TriangulateSimplePolygon(Outline{{0, 0}, {1, 1}}).empty());
    EXPECT_EQ(TriangulateSimplePolygon(Outline{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {NAN, 0}}).size(), 3u);
}

} // namespace
