#pragma once

// Speeds chosen as whole levels: level 4 is the base speed, each level above is 1.7 times faster and each below 0.3
// times as fast. The popups of the plan and of the scene share it.
namespace SpeedLevels {

inline constexpr int Lowest = 1;
inline constexpr int Highest = 10;
inline constexpr int Base = 4;

// The level whose speed comes nearest, within the levels that the boxes offer.
int ToLevel(double Speed, double BaseSpeed);
double ToSpeed(int Level, double BaseSpeed);

} // namespace SpeedLevels
