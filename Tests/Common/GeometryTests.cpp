#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Geometry/TestMgr.h"
#include "Common/Geometry/VisualCenter.h"
#include "Tests/Support/Printers.h"

namespace {

using Library = UMathAloLibrary;
using testing::ElementsAre;

TEST(MathAloLibrary, AnglesAndSides)
{
    const std::tuple<FVector2D, float, float, int> Cases[] = {
        {{1, 0}, 0, 0, 0}, {{0, 1}, 90, 270, 2}, {{0, -1}, 90, 90, 1}, {{-2, 0}, 180, 180, 0}, {{0, 0}, 180, 180, 0}};
    for (const auto& [Vector, AgainstAxis, Clockwise, Side] : Cases) {
        EXPECT_EQ(Library::GetClockwiseAngleByVector(Vector), AgainstAxis);
        EXPECT_EQ(Library::GetVectorBetweenAngle({1, 0}, Vector), Clockwise);
        EXPECT_EQ(Library::GetPointSide({-1, 0}, {0, 0}, Vector, 1e-7f), Side);
    }
}

TEST(MathAloLibrary, PointsAgainstSegments)
{
    FVector2D Nearest;
    EXPECT_EQ(Library::IsNearestOnSegment2D({5, 4}, {0, 0}, {2, 0}, Nearest), 5);
    EXPECT_EQ(Nearest, FVector2D(2, 0));
    EXPECT_EQ(Library::IsNearestOnSegment2D({1, 3}, {1, 1}, {1, 1}, Nearest), 2);
    EXPECT_TRUE(Library::IsOnSegment2D({1, 0}, {2, 2}, {0, 0}));
    EXPECT_FALSE(Library::IsOnSegment2D({NAN, 0}, {2, 2}, {0, 0}));
    EXPECT_EQ(Library::MirrorPointAlongLine({3, 1}, {1, 0}, {1, 0}), FVector2D(-1, 1));
}

TEST(MathAloLibrary, RangesIncludeTheirBounds)
{
    EXPECT_EQ(Library::GetOverlapRange(1, 2, 0, 1), FVector2f(1, 1));
    EXPECT_EQ(Library::GetOverlapRange(0, 1, 1.5, 2), FVector2f(0, 0));
    EXPECT_TRUE(Library::IsContainRange(0, 2, 0, 2));
    EXPECT_EQ(Library::GetNearestRange({{0, 1}, {5, 6}}, 3), FVector2f(0, 1));
    EXPECT_EQ(Library::GetNearestRange({{0, 1}, {5, 6}}, 5.5), FVector2f(5, 6));

    FVector2D Left, Right;
    EXPECT_TRUE(Library::SubtractRange(0, 10, 3, 4, Left, Right));
    EXPECT_FALSE(Library::SubtractRange(0, 10, -1, 11, Left, Right));
    EXPECT_FALSE(Library::SubtractRange(0, 10, 20, 30, Left, Right));
    EXPECT_EQ(std::pair(Left, Right), std::pair(FVector2D(0, 3), FVector2D(4, 10)));
}

TEST(MathAloLibrary, ANestedRangeFreesNothing)
{
    EXPECT_THAT(Library::GetFreeRanges({{2, 8}, {3, 4}}, {0, 10}, 0), ElementsAre(FVector2f(0, 2), FVector2f(8, 10)));
    EXPECT_THAT(Library::GetFreeRanges({{2, 3}, {5, 6}}, {0, 10}, 2.5), ElementsAre(FVector2f(6, 10)));
}

TEST(MathAloLibrary, AreaIsExactFarFromTheOrigin)
{
    EXPECT_EQ(Library::GetPolygonAreaBP({{90001, 90001}, {90001, 90003}, {90003, 90003}, {90003, 90001}}), 4);
    EXPECT_EQ(Library::GetPolygonAreaBP({}), 0);
    // The single-precision twin, either way round; two vertices enclose nothing.
    EXPECT_EQ(Library::GetPolygonArea({{90001, 90001}, {90001, 90003}, {90003, 90003}, {90003, 90001}}), 4);
    EXPECT_EQ(Library::GetPolygonArea({{0, 0}, {0, 3}, {4, 0}}), 6);
    EXPECT_EQ(Library::GetPolygonArea({{0, 0}, {4, 0}}), 0);
}

TEST(VisualCenter, LiesDeepInsideWhereTheCentroidIsOutside)
{
    const std::vector<FVector2f> Room{{0, 0}, {900, 0}, {900, 100}, {100, 100}, {100, 900}, {0, 900}};
    EXPECT_NEAR(VisualCenter::PointToPolygonDistance(Library::GetPolygonVisualCenter(Room, 1), Room), 58.58, 1);
    EXPECT_EQ(VisualCenter::PointToPolygonDistance({200, 400}, Room), -100);
}

TEST(VisualCenter, DegeneratePolygonsHaveOneToo)
{
    const std::pair<std::vector<FVector2D>, FVector2D> Cases[] = {
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {5, 5}},
        {{{4, 1}, {2, 1}, {9, 1}}, {2, 1}},
        {{{0, 0}, {1000, 0}, {1000, 0.00001}, {0, 0.00001}}, {500, 0}},
        {{}, {0, 0}},
        {{{1, 1}, {INFINITY, 1}, {5, 5}}, {0, 0}},
    };
    for (const auto& [Polygon, Expected] : Cases)
        EXPECT_THAT(Library::GetPolygonVisualCenterBP(Polygon), IsNear(Expected));
    Library::Test1();
}

std::vector<Geometry::Segment2D> Draw(const std::vector<std::vector<FVector2D>>& Strokes)
{
    std::vector<Geometry::Segment2D> Drawing;
    for (const auto& Stroke : Strokes)
        for (std::size_t Index = 1; Index < Stroke.size(); ++Index)
            Drawing.push_back({Stroke[Index - 1], Stroke[Index]});
    return Drawing;
}

// Each loop as its area, with its children in brackets.
QString Describe(const std::vector<FCycleTree>& Trees, const PlanarGraph& Graph)
{
    QStringList Texts;
    for (const FCycleTree& Tree : Trees) {
        std::vector<FVector2D> Loop;
        Loop.reserve(Tree.Cycle.size());
        for (const int Id : Tree.Cycle)
            Loop.push_back(Graph.Positions.at(Id));
        Texts += (Loop.empty() ? "" : QString::number(Geometry::SignedArea(Loop))) +
                 (Tree.Children.empty() ? "" : '[' + Describe(Tree.Children, Graph) + ']');
    }
    return Texts.join(' ');
}

TEST(CycleBasis, FindsTheSmallestLoopsAndWhatHangsInsideThem)
{
    const std::vector<FVector2D> Square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const std::pair<std::vector<std::vector<FVector2D>>, QString> Cases[] = {
        {{Square, {{3, -5}, {3, 15}}}, "[30 70]"},
        {{Square, {{10, 5}, {8, 5}, {6, 4}, {6, 6}, {8, 5}}}, "[100[2]]"},
        {{Square, {{0, 0}, {4, 2}, {2, 4}, {0, 0}}}, "[100[6]]"},
        {{Square, {{10, 5}, {20, 5}, {22, 4}, {22, 6}, {20, 5}}}, "[100 2]"},
        {{Square, {{4, 4}, {6, 4}, {6, 6}, {4, 4}}}, "[100] [2]"},
        {{Square, Square}, "[100]"},
    };
    for (const auto& [Strokes, Expected] : Cases) {
        const UTestMgr Manager(Draw(Strokes));
        EXPECT_EQ(Describe(Manager.FindCycles(), Manager.Graph), Expected);
    }
}

TEST(CycleBasis, NumberingGoesOnOverTheRun)
{
    const auto NextId = [] { return UTestMgr(Draw({{{0, 0}, {1, 0}}})).Segments[0].SegmentId; };
    const int Before = NextId();
    UTestBPLibrary::Test();
    EXPECT_EQ(NextId(), Before + 14);
}

} // namespace
