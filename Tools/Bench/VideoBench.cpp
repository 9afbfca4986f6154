#include "Module/Video/VideoModule.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"
#include "Plugins/QXShader/QXShaderModule.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Support/FurnishedFlat.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize Size720P(1280, 720);

// Walks from the living room's door towards its windows, a little further each frame.
FSceneView PathView(int Frame)
{
    FSceneView View = FurnishedFlat::InsideView(Size720P);
    View.FieldOfView = 90;
    View.Location += View.Rotation.GetForwardVector() * (2.0 * (Frame % 120));
    View.Rotation.Yaw += 0.25 * (Frame % 120);
    return View;
}

// The two ends of that walk as keys of a film, Seconds apart.
std::vector<FVideoTimelineKeys> PathKeys(float Seconds)
{
    const FSceneView From = PathView(0);
    const FSceneView To = PathView(119);
    return {{0, From.Location, From.Rotation}, {Seconds, To.Location, To.Rotation}};
}

// One frame of a film at 720P drawn off screen, from a new place each time, as a recording draws it.
void FrameDraw(benchmark::State& State)
{
    FQXShaderModule::StartupModule();
    const FScene Scene = FurnishedFlat::Build();
    SceneRenderer Renderer;
    if (Renderer.Render(Scene, PathView(0)).isNull())
        return State.SkipWithError("No picture");
    int Frame = 0;
    for ([[maybe_unused]] auto Round : State)
        benchmark::DoNotOptimize(Renderer.Render(Scene, PathView(++Frame)));
}
BENCHMARK(FrameDraw)->Name("Video/FrameDraw")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// One step of a recording at 720P: the frame drawn, encoded and kept.
void Frame(benchmark::State& State)
{
    FQXShaderModule::StartupModule();
    UMediaUserSettings& Settings = GetMediaUserSettings();
    Settings.SetQualityType("720P");
    Settings.SetFrameRate(30);
    UWorld World;
    World.GetScene() = FurnishedFlat::Build();
    UVideoCaptureRecord Recorder(&World);
    // A path far longer than the run, so that every step films.
    if (!Recorder.Start({.RingBufferDurationSecs = 5, .keysInfo = PathKeys(3600), .bTrackPawn = false}))
        return State.SkipWithError("The recording did not start");
    CoreTicker().Broadcast(1.0f / 30);
    for ([[maybe_unused]] auto Round : State)
        CoreTicker().Broadcast(1.0f / 30);
    Recorder.Stop();
}
BENCHMARK(Frame)->Name("Video/Frame")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

// The longest frame of the window while the designer films the furnished flat at 720P from the video manager,
// and the middle frame, against the longest frame of the same window at rest.
void WindowStall(benchmark::State& State)
{
    AppDriver App;
    App.Start();
    App.SignIn();
    App.Click(App.FindNamed("MainWorkScene"));
    App.Step(2);
    FScene& Scene = Engine::Get()->GetWorld()->GetScene();
    const FScene Flat = FurnishedFlat::Build();
    for (const auto& [Id, Mesh] : Flat.Meshes.GetEntries())
        Scene.Meshes.Set(Id, Mesh);
    GetMediaUserSettings().SetQualityType("720P");
    GetMediaUserSettings().SetFrameRate(30);
    const auto Frames = [&](int Count) {
        std::vector<double> Times;
        for (int Index = 0; Index < Count; ++Index) {
            QElapsedTimer Clock;
            Clock.start();
            App.Step();
            Times.push_back(static_cast<double>(Clock.nsecsElapsed()) / 1e6);
        }
        return Times;
    };
    Frames(30);
    const std::vector<double> Rest = Frames(60);

    QTemporaryDir Folder;
    UVideoModule& Video = *UVideoModule::Get();
    std::vector<double> Filming;
    for ([[maybe_unused]] auto Round : State) {
        Video.ClearKeys();
        Video.SetSegmentSeconds(2);
        for (const FSceneView& View : {PathView(0), PathView(119)})
            Video.AddKey({View.Location, View.Rotation});
        if (!Video.Record(Folder.filePath("walk.mp4")))
            return State.SkipWithError("The recording did not start");
        while (Video.IsRecording()) {
            const std::vector<double> One = Frames(1);
            Filming.push_back(One.front());
        }
        if (!Video.GetLastResult().bSaved)
            return State.SkipWithError("The film was not saved");
    }
    if (Filming.size() < 3)
        return State.SkipWithError("The film was too short");
    // The first frame of a film also sets up its renderer, and the last writes the file.
    State.counters["FirstFrameMs"] = Filming.front();
    State.counters["LastFrameMs"] = Filming.back();
    State.counters["LongestBetweenMs"] = *std::max_element(Filming.begin() + 1, Filming.end() - 1);
    std::ranges::sort(Filming);
    State.counters["LongestStallMs"] = Filming.back();
    State.counters["MedianFrameMs"] = Filming[Filming.size() / 2];
    State.counters["LongestAtRestMs"] = *std::ranges::max_element(Rest);
}
BENCHMARK(WindowStall)->Name("Video/WindowStall")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
