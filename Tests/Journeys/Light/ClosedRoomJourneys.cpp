#include "Tests/Journeys/Harness/HomeJourney.h"

namespace {

// A new user draws a room in the plan and looks at it in 3D.
struct FreshRoom : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    }
};

struct FWallRow {
    double Mean = 0;
    // Of the row's values, each the mean of a small patch so that the dither does not count.
    int Darkest = 255;
    int Brightest = 0;
};

FWallRow MeasureRow(const QImage& Picture, const std::vector<QPoint>& Points)
{
    FWallRow Row;
    for (const QPoint& Point : Points) {
        int Sum = 0;
        for (int Y = -2; Y <= 2; ++Y)
            for (int X = -2; X <= 2; ++X)
                Sum += qGray(Picture.pixel(Point + QPoint(X, Y)));
        const int Patch = Sum / 25;
        Row.Mean += Patch / static_cast<double>(Points.size());
        Row.Darkest = std::min(Row.Darkest, Patch);
        Row.Brightest = std::max(Row.Brightest, Patch);
    }
    return Row;
}

// Without a window, door or lamp no daylight reaches in: the room is dark at once, as its still would be, and yet a
// trace of sky light lets its corners be made out, with no blotch on a plain wall.
TEST_F(FreshRoom, AClosedRoomIsEvenlyDarkIn3DAtOnce)
{
    ASSERT_TRUE(DrawRooms({{{700, 250}, {1000, 500}}}));
    Click({1100, 650}, Qt::RightButton);
    const auto [Min, Max] = Bounds();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));

    // Close to the near wall, looking squarely at the far one.
    const double Inner = HomePartWall::DefaultHalfWidth + 2;
    const double MiddleX = (Min.x + Max.x) / 2;
    const FVector Eye(MiddleX, Max.y - Inner - 10, 150);
    AMainCharacter::Get()->InitSceneCamera(Eye, FVector(0, -1, -0.05), 90);
    Step(3);
    const QImage Picture = Screenshot("light-closed-room");

    std::vector<QPoint> Wall;
    std::vector<QPoint> Floor;
    for (double Along = 0.2; Along <= 0.801; Along += 0.05) {
        const double X = glm::mix(Min.x + Inner, Max.x - Inner, Along);
        Wall.push_back(OnScreen({X, Min.y + Inner, 140}));
        Floor.push_back(OnScreen({X, Min.y + Inner + 80, 0}));
    }
    for (const auto* Row : {&Wall, &Floor})
        for (const QPoint& Point : *Row)
            ASSERT_TRUE(QRect(QPoint(2, 2), Picture.size() - QSize(4, 4)).contains(Point));
    const FWallRow OnWall = MeasureRow(Picture, Wall);
    const FWallRow OnFloor = MeasureRow(Picture, Floor);
    EXPECT_LT(OnWall.Mean, 90) << "no daylight comes through the walls";
    EXPECT_GT(OnWall.Mean, 15) << "and yet the wall can be made out";
    EXPECT_LE(OnWall.Brightest - OnWall.Darkest, 16) << "a plain wall has no blotch";
    EXPECT_LT(OnFloor.Mean, 90) << "nor through the ceiling onto the floor";
}

} // namespace
