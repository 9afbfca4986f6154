#include "Module/Canvas/PlanBoxIndex.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

std::vector<int> KeysAt(const TPlanBoxIndex<int>& Index, const FVector2D& Point)
{
    std::vector<int> Keys;
    Index.AnyAt(Point, [&](int Key) {
        Keys.push_back(Key);
        return false;
    });
    std::ranges::sort(Keys);
    return Keys;
}

// Every box that holds a point is offered for it, its edges and corners included, across the lines between cells, at
// negative coordinates and for a box too large for the cells; a box that does not hold the point is not.
TEST(PlanBoxIndex, OffersExactlyTheBoxesThatHoldAPoint)
{
    TPlanBoxIndex<int> Index(100);
    Index.Set(1, {{0, 0}, {100, 100}});
    Index.Set(2, {{100, 0}, {250, 50}});
    Index.Set(3, {{-350, -20}, {-100, 0}});
    Index.Set(4, {{-1e7, -1e7}, {1e7, 1e7}});
    Index.Set(5, {});
    const double Infinity = std::numeric_limits<double>::infinity();
    Index.Set(6, {{-Infinity, 500}, {Infinity, 600}});
    const struct {
        FVector2D Point;
        std::vector<int> Keys;
    } Cases[] = {
        {{50, 50}, {1, 4}},  {{100, 0}, {1, 2, 4}}, {{100, 100}, {1, 4}}, {{250, 50}, {2, 4}},
        {{-100, 0}, {3, 4}}, {{-350, -20}, {3, 4}}, {{-351, -20}, {4}},   {{0, 0}, {1, 4}},
        {{1e7 + 1, 0}, {}},  {{-1e9, 550}, {6}},    {{101, 51}, {4}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(KeysAt(Index, Case.Point), Case.Keys) << Case.Point.x << ", " << Case.Point.y;
}

// A box moved, given again or taken out is found where it is now and nowhere else.
TEST(PlanBoxIndex, FollowsABoxThatMovesOrGoes)
{
    TPlanBoxIndex<int> Index(100);
    Index.Set(1, {{0, 0}, {150, 150}});
    Index.Set(2, {{0, 0}, {10, 10}});
    Index.Set(1, {{1000, 1000}, {1050, 1050}});
    Index.Set(1, {{1000, 1000}, {1050, 1050}});
    EXPECT_EQ(KeysAt(Index, {5, 5}), std::vector{2});
    EXPECT_EQ(KeysAt(Index, {1020, 1020}), std::vector{1});
    Index.Set(1, {{-1e7, 0}, {1e7, 1}});
    EXPECT_EQ(KeysAt(Index, {1020, 1020}), std::vector<int>{});
    EXPECT_EQ(KeysAt(Index, {5, 0.5}), (std::vector{1, 2}));
    Index.Remove(1);
    Index.Set(2, {});
    Index.Remove(3);
    EXPECT_EQ(KeysAt(Index, {5, 0.5}), std::vector<int>{});
    Index.Set(2, {{0, 0}, {10, 10}});
    EXPECT_TRUE(Index.AnyAt({5, 5}, [](int Key) { return Key == 2; }));
    Index.Clear();
    EXPECT_FALSE(Index.AnyAt({5, 5}, [](int) { return true; }));
}

// Each box that meets the one asked about is visited once, however many cells the two share, and whether the box asked
// about spans few cells, more than the index keeps, or touches the others only at an edge.
TEST(PlanBoxIndex, VisitsOnceEachBoxThatMeetsABox)
{
    TPlanBoxIndex<int> Index(100);
    Index.Set(1, {{0, 0}, {350, 350}});
    Index.Set(2, {{-250, -250}, {-1, -1}});
    Index.Set(3, {{400, 0}, {450, 50}});
    Index.Set(4, {{-1e7, 1000}, {1e7, 1001}});
    const struct {
        FBox2D Box;
        std::vector<int> Keys;
    } Cases[] = {
        {{{50, 50}, {300, 300}}, {1}},
        {{{-120, -120}, {120, 120}}, {1, 2}},
        {{{350, 0}, {400, 10}}, {1, 3}},
        {{{-1e8, -1e8}, {1e8, 1e8}}, {1, 2, 3, 4}},
        {{{500, 500}, {600, 999}}, {}},
        {{{0, 990}, {10, 1010}}, {4}},
        {{}, {}},
    };
    for (const auto& Case : Cases) {
        std::vector<int> Keys;
        Index.ForEachNear(Case.Box, [&](int Key) { Keys.push_back(Key); });
        std::ranges::sort(Keys);
        EXPECT_EQ(Keys, Case.Keys) << Case.Box.Min.x << ", " << Case.Box.Min.y;
    }
}

} // namespace
