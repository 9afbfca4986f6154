#include "ViewBase/Framework/Popup/SpeedLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SpeedLevels, EachLevelComesBackAndTheBaseIsLevelFour)
{
    for (int Level = SpeedLevels::Lowest; Level <= SpeedLevels::Highest; ++Level)
        EXPECT_EQ(SpeedLevels::ToLevel(SpeedLevels::ToSpeed(Level, 2.5), 2.5), Level);
    EXPECT_DOUBLE_EQ(SpeedLevels::ToSpeed(6, 1), 1.7 * 1.7);
    EXPECT_DOUBLE_EQ(SpeedLevels::ToSpeed(2, 1), 0.3 * 0.3);
}

// A speed that no level reaches, or none at all, shows the nearest level instead of searching for ever.
TEST(SpeedLevels, SpeedsBeyondTheLevelsShowTheNearest)
{
    const struct {
        double Speed;
        int Level;
    } Cases[] = {
        {0, SpeedLevels::Lowest},    {-3, SpeedLevels::Lowest},
        {1e9, SpeedLevels::Highest}, {std::numeric_limits<double>::infinity(), SpeedLevels::Highest},
        {1.1, SpeedLevels::Base},
    };
    for (const auto& [Speed, Level] : Cases)
        EXPECT_EQ(SpeedLevels::ToLevel(Speed, 1), Level) << Speed;
}
