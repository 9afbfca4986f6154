#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Desktop/Shell.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Support/HeadlessBrowser.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// From the start of remote viewing to the first picture in a browser that opens its page: the port request, the
// streamer, the browser's start, the signalling, the connection and the first decoded frame. Each run starts the
// application afresh, since a second start reuses the streamer.
void StartToFirstPicture(benchmark::State& State)
{
    if (HeadlessBrowser::Program().isEmpty() || !PixelStreamer::CanStream())
        return State.SkipWithError("This machine has no Chromium or no WebRTC encoder");
    for (auto _ : State) {
        AppDriver App;
        App.Start();
        App.SignIn();
        App.Advance(1);
        QString Opened;
        const auto Receiver = std::make_shared<int>();
        Shell::Interceptor().Bind(Receiver, [&Opened](const QUrl& Url) { Opened = Url.toString(); });
        QElapsedTimer Clock;
        Clock.start();
        USettingModule::Get()->StartPixel();
        HeadlessBrowser Browser;
        const bool bShown = App.WaitUntil([&] { return !Opened.isEmpty(); }) && Browser.Open(Opened) &&
                            App.WaitUntil([&] { return Browser.MeanVideoColour("picture").has_value(); });
        State.SetIterationTime(static_cast<double>(Clock.nsecsElapsed()) * 1e-9);
        Shell::Interceptor().Unbind();
        if (!bShown)
            State.SkipWithError("No picture reached the browser");
        App.Stop();
    }
}

BENCHMARK(StartToFirstPicture)
    ->Name("Remote/FirstPicture")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
