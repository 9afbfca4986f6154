#include "Platform/Core/Tasks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapImages.h"
#include "Tests/Support/FurnishedFlat.h"

#include <QThread>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Where the faces of a cut meet: of every edge of every face, the mean brightness of a band of 4 pixels inside the
// face against the same band beyond the edge, in the faces next to it, as a fraction of the two; the largest.
double SeamStep(const UCubeMapGenerator& Generator, const FVector& Eye, const FRotator& Cut)
{
    constexpr int Band = 4;
    const FFaceImages& Faces = Generator.GetImages()->Faces;
    const int Side = Faces.begin()->second.rows;
    const int Drawn = UCubeMapGenerator::GetCaptureSize(Side, 95);
    const double Offset = (Drawn - Side) / 2.0;
    std::vector<std::pair<const cv::Mat*, FSceneView>> Views;
    for (const FCubeFaceInfo& Info : Generator.mFaceInfos)
        Views.emplace_back(&Faces.at(Info.CubeFace),
                           FSceneView{.Location = Eye,
                                      .Rotation = (FRowRotation::Of(Info.Rotator) * FRowRotation::Of(Cut)).ToRotator(),
                                      .FieldOfView = 95,
                                      .Size = {Drawn, Drawn}});
    const auto Brightness = [&](const cv::Mat& Face, int Column, int Row) {
        const cv::Vec4b& Pixel = Face.at<cv::Vec4b>(std::clamp(Row, 0, Side - 1), std::clamp(Column, 0, Side - 1));
        return (Pixel[0] + Pixel[1] + Pixel[2]) / 3.0;
    };
    // The brightness that the faces show in a direction, from the face that looks most along it.
    const auto Seen = [&](const FVector& Direction) {
        double Best = -2;
        double Value = 0;
        for (const auto& [Face, View] : Views) {
            const double Along = glm::dot(Direction, View.Rotation.GetForwardVector());
            if (Along <= Best)
                continue;
            if (const std::optional<FVector2D> Pixel = View.Project(Eye + Direction * 100.0)) {
                Best = Along;
                Value = Brightness(*Face, static_cast<int>(Pixel->x - Offset), static_cast<int>(Pixel->y - Offset));
            }
        }
        return Value;
    };
    double Worst = 0;
    for (const auto& [Face, View] : Views)
        for (int Edge = 0; Edge < 4; ++Edge) {
            double Inside = 0;
            double Beyond = 0;
            // Along the edge, leaving out its ends, where three faces meet.
            for (int Along = Band; Along < Side - Band; ++Along)
                for (int Depth = 0; Depth < Band; ++Depth) {
                    // Depth pixels from the edge, inside the face and beyond it.
                    const FVector2D In = Edge == 0   ? FVector2D(Depth, Along)
                                         : Edge == 1 ? FVector2D(Side - 1 - Depth, Along)
                                         : Edge == 2 ? FVector2D(Along, Depth)
                                                     : FVector2D(Along, Side - 1 - Depth);
                    Inside += Brightness(*Face, static_cast<int>(In.x), static_cast<int>(In.y));
                    const FVector2D Past = Edge == 0   ? FVector2D(-1 - Depth, Along)
                                           : Edge == 1 ? FVector2D(Side + Depth, Along)
                                           : Edge == 2 ? FVector2D(Along, -1 - Depth)
                                                       : FVector2D(Along, Side + Depth);
                    Beyond += Seen(View.Deproject(Past + FVector2D(Offset + 0.5)).Direction);
                }
            if (Inside + Beyond > 0)
                Worst = std::max(Worst, 2 * std::abs(Inside - Beyond) / (Inside + Beyond));
        }
    return Worst;
}

// One view of a panorama in the furnished flat: eighteen pictures of the face size, traced, turned into spheres and
// blended. Reports the largest memory that the process has held.
void View(benchmark::State& State, int FaceSize, FStillSettings Settings)
{
    UWorld World;
    World.GetScene() = FurnishedFlat::Build();
    const FSceneView Inside = FurnishedFlat::InsideView({16, 9});
    for ([[maybe_unused]] auto Round : State) {
        UCubeMapGenerator Generator(&World);
        Generator.SetTraceSettings(Settings);
        bool bFinished = false;
        Generator.OnCubeMapFinished.Add(WeakOwner::None(), [&](UCubeMapGenerator*) { bFinished = true; });
        Generator.Initilize(Inside.Location, {0, Inside.Rotation.Yaw, 0}, FaceSize, 95, true, 1, 0, 0);
        while (!bFinished) {
            Tasks::RunPosted();
            CoreTicker().Broadcast(1.0f / 60);
            QThread::msleep(1);
        }
        State.counters["Seam"] = SeamStep(Generator, Inside.Location, {0, Inside.Rotation.Yaw, 0});
    }
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    State.counters["PeakMB"] = static_cast<double>(Usage.ru_maxrss) / 1024;
}

// At "2K" with the samples and bounces of Still/Room.
void View2K(benchmark::State& State)
{
    View(State, 1024, {.Samples = 16});
}
BENCHMARK(View2K)->Name("Panorama/View2K")->Unit(benchmark::kSecond)->Iterations(1);

// At "8K", at one sample, for its memory.
void View8K(benchmark::State& State)
{
    View(State, 3840, {.Samples = 1, .Bounces = 1});
}
BENCHMARK(View8K)->Name("Panorama/View8K")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
