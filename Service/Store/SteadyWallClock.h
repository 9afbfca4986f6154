#pragma once

#include <QtGlobal>

#include <functional>

// Time for what lasts from one request to a later one, such as a sign-in: milliseconds since the epoch as the wall
// clock read when this clock was made, advanced since by a clock that does not jump. A wall clock that is set back or
// forward meanwhile moves no expiry; the next start of the service reads the wall clock afresh.
class SteadyWallClock {
public:
    using Source = std::function<qint64()>;

    SteadyWallClock(const Source& Wall, Source InSteady);

    qint64 NowMs() const { return WallAnchor + Steady() - SteadyAnchor; }

    // The service's own, made at its first use from the system's clocks.
    static qint64 ServiceNowMs();

private:
    Source Steady;
    qint64 WallAnchor;
    qint64 SteadyAnchor;
};
