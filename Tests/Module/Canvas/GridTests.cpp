#include "Module/Canvas/CanvasGridMesh.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/SceneView.h"

#include <gtest/gtest.h>

namespace {

// On the plan's near-white paper the lines are darker than it, where lighter ones could not be seen; every fifth line
// is darker still, and the two axes keep their colours.
TEST(CanvasGrid, OnThePlansPaperTheLinesShowDarkerAndEveryFifthMore)
{
    const FLinearColor Paper = FLinearColor::FromQColor(QColor("#f7f7f5"));
    FSceneView View;
    View.ProjectionMode = ECameraProjectionMode::Orthographic;
    View.Rotation = FRotator{.Pitch = -90};
    View.Location = {0, 0, 1000};
    View.OrthoWidth = 2000;
    View.Size = {800, 600};
    View.BackgroundColor = Paper;
    UCanvasGridProxy Grid;
    FPrimitiveDrawInterface Drawer;
    Grid.Draw(View, Drawer);
    ASSERT_GT(Drawer.GetLines().size(), 20U);
    const int Shown = Paper.ToSrgb().R;
    int Minor = 0;
    int Major = 0;
    for (const FLine& Line : Drawer.GetLines()) {
        const bool bAlongY = Line.Start.x == Line.End.x;
        const double At = bAlongY ? Line.Start.x : Line.Start.y;
        if (At == 0)
            continue;
        const int Drop = Shown - Line.Color.ToSrgb().R;
        const bool bFifth = std::lround(At / Grid.GridSize) % 5 == 0;
        EXPECT_GE(Drop, bFifth ? 12 : 5) << At;
        (bFifth ? Major : Minor) = Drop;
    }
    EXPECT_GT(Major, Minor);
}

} // namespace
