#include "Tests/Journeys/Harness/AppDriver.h"

#include <benchmark/benchmark.h>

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

BENCHMARK(StartToLogin)->Name("Start/Login")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
