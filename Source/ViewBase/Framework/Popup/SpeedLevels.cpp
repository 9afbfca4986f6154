#include "ViewBase/Framework/Popup/SpeedLevels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Faster = 1.7;
constexpr double Slower = 0.3;

} // namespace

double SpeedLevels::ToSpeed(int Level, double BaseSpeed)
{
    const int Steps = Level - Base;
    return BaseSpeed * (Steps >= 0 ? std::pow(Faster, Steps) : std::pow(Slower, -Steps));
}

int SpeedLevels::ToLevel(double Speed, double BaseSpeed)
{
    if (std::isnan(Speed))
        return Base;
    // What no level reaches is nearest to the first or the last.
    const double Bounded = std::clamp(Speed, 1e-30, 1e30);
    int Nearest = Base;
    double NearestGap = INFINITY;
    for (int Level = Lowest; Level <= Highest; ++Level) {
        // Speeds grow by factors, so they are compared by their ratio.
        const double Gap = std::abs(std::log(Bounded / ToSpeed(Level, BaseSpeed)));
        if (Gap < NearestGap) {
            NearestGap = Gap;
            Nearest = Level;
        }
    }
    return Nearest;
}
