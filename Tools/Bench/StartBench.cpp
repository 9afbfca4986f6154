#include "Tests/Journeys/Harness/AppDriver.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// From nothing to a painted login view: the window, the local service, the script layer and the interface. Only the
// first run of a process pays for fonts and libraries, so there is one.
void StartToLogin(benchmark::State& State)
{
    AppDriver App;
    for (auto _ : State) {
        App.Start();
        if (!App.WaitUntil([&] { return App.FindNamed("BTNLogin"); }))
            State.SkipWithError("The login view did not appear");
        App.Window().repaint();
    }
    App.Stop();
}

double ProcessCpuSeconds()
{
    timespec Time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Time);
    return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) * 1e-9;
}

// The main window left alone on the real frame loop, with every thread of the process counted. "CpuShare" is the
// part of one core that it takes.
void IdleMainWindow(benchmark::State& State)
{
    constexpr int IdleMs = 5000;
    AppDriver App;
    App.Start();
    App.SignIn();
    // Let what the sign-in started settle before the count begins.
    App.Advance(2);
    for (auto _ : State) {
        const double CpuBefore = ProcessCpuSeconds();
        QElapsedTimer Wall;
        Wall.start();
        QTimer::singleShot(IdleMs, Qt::PreciseTimer, [] { Engine::Get()->RequestQuit(); });
        Engine::Get()->Run();
        State.counters["CpuShare"] =
            (ProcessCpuSeconds() - CpuBefore) / (static_cast<double>(Wall.nsecsElapsed()) * 1e-9);
    }
    App.Stop();
}

BENCHMARK(StartToLogin)->Name("Start/Login")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleMainWindow)->Name("Start/Idle")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
