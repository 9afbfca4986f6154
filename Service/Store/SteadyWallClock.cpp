#include "Service/Store/SteadyWallClock.h"

#include <QDateTime>

#include <chrono>

SteadyWallClock::SteadyWallClock(const Source& Wall, Source InSteady)
    : Steady(std::move(InSteady)), WallAnchor(Wall()), SteadyAnchor(Steady())
{
}

qint64 SteadyWallClock::ServiceNowMs()
{
    static const SteadyWallClock Clock(
        [] { return QDateTime::currentMSecsSinceEpoch(); },
        [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        });
    return Clock.NowMs();
}
