#include "PlanFixture.h"

namespace {

// Three walls round two corners of a room: (0, 0) to (300, 0), up to (300, 300), back to (0, 300).
class WallJoin : public PlanModel {
protected:
    WallJoin()
        : Bottom(GivenWall({0, 0}, {300, 0})),
          Right(GivenWall({300, 0}, {300, 300})),
          Top(GivenWall({300, 300}, {0, 300}))
    {
    }

    const WallPtr Bottom;
    const WallPtr Right;
    const WallPtr Top;
};

TEST_F(WallJoin, TheCommonPointIsTheEndThatBothWallsShare)
{
    EXPECT_EQ(Bottom->GetCommonPoint(*Right), Bottom->SecondPoint);
    EXPECT_EQ(Right->GetCommonPoint(*Bottom), Right->FirstPoint);
    EXPECT_EQ(Right->GetCommonPoint(*Top), Right->SecondPoint);
    EXPECT_EQ(Top->GetCommonPoint(*Right), Top->FirstPoint);
}

TEST_F(WallJoin, TheWallTowardsAnotherIsTheOneWhoseFarEndItMeets)
{
    // From the bottom right corner, the right wall leads to the top one; the bottom wall's far end does not.
    EXPECT_EQ(Bottom->SecondPoint->FindWallTowards(*Top), Right);
    EXPECT_EQ(Top->FirstPoint->FindWallTowards(*Bottom), Right);
    // Nothing leads from the open end at the origin to the top wall.
    EXPECT_EQ(Bottom->FirstPoint->FindWallTowards(*Top), nullptr);
}

} // namespace
