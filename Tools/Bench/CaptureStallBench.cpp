#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Support/FurnishedFlat.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <limits>

namespace {

// The window in the furnished flat, signed in and showing the 3D view.
struct FFurnishedWindow {
    FFurnishedWindow()
    {
        App.Start();
        App.SignIn();
        App.Click(App.FindNamed("MainWorkScene"));
        App.Step(2);
        FScene& Scene = World().GetScene();
        const FScene Flat = FurnishedFlat::Build();
        for (const auto& [Id, Mesh] : Flat.Meshes.GetEntries())
            Scene.Meshes.Set(Id, Mesh);
        Frames(30, [] { return false; });
    }

    static UWorld& World() { return *Engine::Get()->GetWorld(); }

    // The time of each frame, in milliseconds, until Done, for Count frames or for at most twenty minutes.
    std::vector<double> Frames(int Count, const std::function<bool()>& Done)
    {
        std::vector<double> Times;
        QElapsedTimer Whole;
        Whole.start();
        for (int Index = 0; Index < Count && !Done() && Whole.elapsed() < 20 * 60'000; ++Index) {
            QElapsedTimer Clock;
            Clock.start();
            App.Step();
            Times.push_back(static_cast<double>(Clock.nsecsElapsed()) / 1e6);
        }
        return Times;
    }

    static void Report(benchmark::State& State, const std::vector<double>& Rest, std::vector<double> Busy)
    {
        if (Busy.empty())
            return State.SkipWithError("The picture took no frame");
        std::ranges::sort(Busy);
        State.counters["LongestStallMs"] = Busy.back();
        State.counters["MedianFrameMs"] = Busy[Busy.size() / 2];
        State.counters["Frames"] = static_cast<double>(Busy.size());
        State.counters["LongestAtRestMs"] = Rest.empty() ? 0 : *std::ranges::max_element(Rest);
    }

    AppDriver App;
};

constexpr int MostFrames = std::numeric_limits<int>::max();

// The longest frame of the window while a 1920 by 1080 still of the current view is traced and written.
void ScreenshotStall(benchmark::State& State)
{
    FFurnishedWindow Window;
    const std::vector<double> Rest = Window.Frames(60, [] { return false; });
    QTemporaryDir Folder;
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    Settings.Width = 1920;
    Settings.Height = 1080;
    Settings.ImageType = EImageFormatEx::PNG;
    Settings.SavePath = Folder.filePath("shot.png");
    std::optional<bool> Written;
    Settings.OnHasScreenshotCompleted.Add(WeakOwner::None(), [&](const QString&) { Written = true; });
    Settings.OnHasScreenshotFailed.Add(WeakOwner::None(), [&](const QString&) { Written = false; });
    std::vector<double> Busy;
    for ([[maybe_unused]] auto Round : State) {
        UCaptureExtensionMethods::HighScreenShot(&FFurnishedWindow::World(), EImageFormatEx::PNG);
        Busy = Window.Frames(MostFrames, [&] { return Written.has_value(); });
    }
    Settings.OnHasScreenshotCompleted.Clear();
    Settings.OnHasScreenshotFailed.Clear();
    if (Written != true)
        return State.SkipWithError("The still was not written");
    FFurnishedWindow::Report(State, Rest, Busy);
}
BENCHMARK(ScreenshotStall)->Name("Capture/ScreenshotStall")->Unit(benchmark::kSecond)->Iterations(1);

// The same while one panorama view at "2K" is made at one sample.
void PanoramaStall(benchmark::State& State)
{
    FFurnishedWindow Window;
    const std::vector<double> Rest = Window.Frames(60, [] { return false; });
    const FSceneView Inside = FurnishedFlat::InsideView({16, 9});
    std::vector<double> Busy;
    for ([[maybe_unused]] auto Round : State) {
        UCubeMapGenerator Generator(&FFurnishedWindow::World());
        Generator.SetTraceSettings(FStillSettings{.Samples = 1, .Bounces = 1});
        bool bFinished = false;
        Generator.OnCubeMapFinished.Add(WeakOwner::None(), [&](UCubeMapGenerator*) { bFinished = true; });
        Generator.Initilize(Inside.Location, {0, Inside.Rotation.Yaw, 0}, 1024, 95, true, 1, 0, 0);
        Busy = Window.Frames(MostFrames, [&] { return bFinished; });
        if (!bFinished)
            return State.SkipWithError("The panorama did not finish");
    }
    FFurnishedWindow::Report(State, Rest, Busy);
}
BENCHMARK(PanoramaStall)->Name("Capture/PanoramaStall")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
