#include "ViewBase/Framework/Placement.h"

#include <gtest/gtest.h>

namespace {

const QRect Window(0, 0, 1000, 600);

TEST(Placement, APopupOpensToTheSideThatHasRoom)
{
    using enum EViewShowDirType;
    const struct {
        QSize Size;
        QPoint Point;
        EViewShowDirType Corner;
        QPoint TopLeft;
    } Cases[] = {
        {{200, 100}, {400, 300}, LeftTop, {400, 300}},
        {{200, 100}, {400, 300}, RightBottom, {200, 200}},
        {{200, 100}, {800, 500}, LeftTop, {800, 500}},
        {{200, 100}, {801, 501}, LeftTop, {601, 401}},
        {{200, 100}, {50, 50}, RightBottom, {50, 50}},
        // Too tall for either side of the point, and too large for the window.
        {{200, 400}, {400, 300}, LeftTop, {400, 200}},
        {{1200, 700}, {400, 300}, LeftTop, {0, 0}},
    };
    for (const auto& [Size, Point, Corner, TopLeft] : Cases)
        EXPECT_EQ(Placement::AtPoint(Size, Point, Corner, Window), QRect(TopLeft, Size)) << Point.x();
}

TEST(Placement, AGripMovesOnlyItsEdgesAndStopsAtTheLimits)
{
    using enum EViewFloatingPanelSizeType;
    const struct {
        EViewFloatingPanelSizeType Grip;
        QPoint Move;
        QRect Result;
    } Cases[] = {
        {Right, {50, 50}, {100, 100, 450, 300}},           {Top, {50, 50}, {100, 150, 400, 250}},
        {BottomLeft, {-20, 30}, {80, 100, 420, 330}},      {TopLeft, {900, 900}, {300, 250, 200, 150}},
        {BottomRight, {-900, -900}, {100, 100, 200, 150}}, {TopRight, {900, -900}, {100, 0, 900, 400}},
    };
    for (const auto& [Grip, Move, Result] : Cases)
        EXPECT_EQ(Placement::Resized({100, 100, 400, 300}, Grip, Move, {200, 150}, Window), Result) << int(Grip);
}

} // namespace
