#include "Platform/Scene/BasicShapes.h"
#include "Platform/Trace/PathTracer.h"
#include "Platform/Trace/StillTracer.h"
#include "Platform/Trace/TraceSampler.h"
#include "Platform/Trace/TraceScene.h"
#include "SceneForComparison.h"
#include "Tests/Support/FurnishedFlat.h"

#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <chrono>
#include <ctime>
#include <map>

// How clean a photograph is in rooms where most of the light has bounced: the still at the default quality against a
// converged picture of the same view, made at a quarter of the size and kept out of the timing.
namespace {

constexpr QSize StillSize(1920, 1080);
constexpr int Quarter = 4;
// The converged picture is made of two halves traced independently; their difference tells its own noise, which is
// taken out of the figures. It takes some minutes a room, and once kept it is read again.
constexpr int ReferenceSamples = 8192;
// It follows the light without the cache to 64 bounces, beyond which a wall that reflects nine tenths of its light
// keeps a thousandth of it.
constexpr int ReferenceBounces = 64;

// VELORA_BENCH_REFERENCE_SAMPLES asks for fewer, for a quicker look.
int GetReferenceSamples()
{
    const int Asked = qEnvironmentVariableIntValue("VELORA_BENCH_REFERENCE_SAMPLES");
    return Asked >= 2 ? std::min(Asked, ReferenceSamples) : ReferenceSamples;
}

// VELORA_BENCH_REFERENCE_BOUNCES asks for fewer, to split the light bounce by bounce when comparing with another
// renderer: 0 is the light that comes straight from its sources, 1 adds one bounce.
int GetReferenceBounces()
{
    bool bSet = false;
    const int Asked = qEnvironmentVariableIntValue("VELORA_BENCH_REFERENCE_BOUNCES", &bSet);
    return bSet && Asked >= 0 ? std::min(Asked, ReferenceBounces) : ReferenceBounces;
}
// In pixels of the quarter size: 8 at 1920 x 1080.
constexpr float LowSigma = 2;
// A surface that covers this share of the picture is large, and its mean is judged by itself.
constexpr double LargeSurface = 0.02;
// A blotch is where the blurred pictures differ by more than this share of the local mean.
constexpr float BlotchShare = 0.03f;
// A firefly is a pixel brighter than this many times the median of the square of pixels around it.
constexpr float FireflyFactor = 4;
constexpr int FireflyReach = 4;
// A candidate firefly is judged against a converged picture of the still's own size over this many pixels either
// side of it, which holds the square around it.
constexpr int CloseReach = 8;

using FPicture = std::vector<float>;

// A plain first room of 4 x 5 m and 2.7 m high, light walls, one window of 1.2 x 1.5 m and a sofa, seen from the
// corner beside the window.
FScene FirstRoom()
{
    using Material = std::shared_ptr<UMaterialInterface>;
    const auto Make = [](FMaterialModel Model) { return std::make_shared<UMaterialInterface>(std::move(Model)); };
    const Material Wall = Make({.BaseColor = {0.85f, 0.84f, 0.8f}, .Roughness = 0.9f});
    const Material Floor = Make({.BaseColor = {0.55f, 0.42f, 0.3f}, .Roughness = 0.5f});
    const Material Fabric = Make({.BaseColor = {0.55f, 0.5f, 0.42f}, .Roughness = 0.95f});
    const Material Frame = Make({.BaseColor = {0.9f, 0.9f, 0.9f}, .Roughness = 0.4f});
    const Material Glass = Make({.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0.08f});
    FScene Scene;
    const auto Block = [&](const Material& Look, FVector Min, FVector Max) {
        Scene.Meshes.Set(NewSceneId(),
                         {std::make_shared<const UStaticMesh>(BasicShapes::Box(glm::abs(Max - Min) / 2.0)),
                          {Look},
                          FTransform{.Translation = (Min + Max) / 2.0}.ToMatrix()});
    };
    constexpr double Height = 270;
    Block(Floor, {-20, -20, -10}, {420, 520, 0});
    Block(Wall, {-20, -20, Height}, {420, 520, Height + 15});
    Block(Wall, {-20, -20, 0}, {0, 520, Height});
    Block(Wall, {400, -20, 0}, {420, 520, Height});
    Block(Wall, {0, -20, 0}, {400, 0, Height});
    // The window's wall, with the opening from 140 to 260 and from 90 to 240.
    Block(Wall, {0, 500, 0}, {140, 520, Height});
    Block(Wall, {260, 500, 0}, {400, 520, Height});
    Block(Wall, {140, 500, 0}, {260, 520, 90});
    Block(Wall, {140, 500, 240}, {260, 520, Height});
    Block(Glass, {140, 509, 90}, {260, 511, 240});
    Block(Frame, {140, 506, 90}, {260, 514, 94});
    Block(Frame, {140, 506, 236}, {260, 514, 240});
    // The sofa along the left wall: seat, back and arms.
    Block(Fabric, {10, 150, 0}, {95, 360, 42});
    Block(Fabric, {0, 150, 42}, {25, 360, 85});
    Block(Fabric, {10, 135, 0}, {95, 155, 62});
    Block(Fabric, {10, 355, 0}, {95, 375, 62});
    return Scene;
}

FSceneView FirstRoomView(QSize Size)
{
    return {.Location = {360, 470, 150}, .Rotation = {-8, -128, 0}, .Size = Size};
}

double ProcessSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The luminance of a picture, made a quarter of the size by averaging blocks of pixels.
FPicture Shrunk(const FStill& Still, QSize Size, int Factor)
{
    const QSize Small = Size / Factor;
    FPicture Result(static_cast<std::size_t>(Small.width()) * Small.height());
    for (int Y = 0; Y < Small.height() * Factor; ++Y)
        for (int X = 0; X < Small.width() * Factor; ++X)
            Result[static_cast<std::size_t>(Y / Factor) * Small.width() + X / Factor] +=
                Luminance(Still.Radiance[static_cast<std::size_t>(Y) * Size.width() + X]) /
                static_cast<float>(Factor * Factor);
    return Result;
}

FPicture Blurred(const FPicture& Picture, QSize Size, float Sigma)
{
    const int Reach = static_cast<int>(std::ceil(3 * Sigma));
    std::vector<float> Kernel;
    for (int Offset = -Reach; Offset <= Reach; ++Offset)
        Kernel.push_back(std::exp(-0.5f * static_cast<float>(Offset * Offset) / (Sigma * Sigma)));
    const auto Pass = [&](const FPicture& From, bool bRows) {
        FPicture To(From.size());
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X) {
                float Sum = 0;
                float Weights = 0;
                for (int Offset = -Reach; Offset <= Reach; ++Offset) {
                    const int QX = bRows ? X + Offset : X;
                    const int QY = bRows ? Y : Y + Offset;
                    if (QX < 0 || QY < 0 || QX >= Size.width() || QY >= Size.height())
                        continue;
                    const float Weight = Kernel[static_cast<std::size_t>(Offset + Reach)];
                    Sum += From[static_cast<std::size_t>(QY) * Size.width() + QX] * Weight;
                    Weights += Weight;
                }
                To[static_cast<std::size_t>(Y) * Size.width() + X] = Sum / Weights;
            }
        return To;
    };
    return Pass(Pass(Picture, true), false);
}

double MeanOf(const FPicture& Picture)
{
    return std::accumulate(Picture.begin(), Picture.end(), 0.0) / static_cast<double>(Picture.size());
}

double SquaredDifference(const FPicture& A, const FPicture& B, float Scale = 1)
{
    double Sum = 0;
    for (std::size_t Index = 0; Index < A.size(); ++Index)
        Sum += std::pow(double{A[Index] - B[Index]} * Scale, 2);
    return Sum / static_cast<double>(A.size());
}

// The converged picture of a view, and its own noise.
struct FReference {
    FPicture Picture;
    FPicture HalfDifference;
    double Mean = 0;

    // Kept in the folder of VELORA_BENCH_REFERENCES, if it is set, and taken from there when it is there; its name
    // tells its samples, so that a picture of fewer is made again.
    FReference(const char* Name, const FScene& Scene, const FSceneView& View, const FStillSettings& Settings)
    {
        const QString Folder = qEnvironmentVariable("VELORA_BENCH_REFERENCES");
        QFile Kept(
            QString("%1/%2-%3-%4.reference").arg(Folder, Name).arg(GetReferenceSamples()).arg(GetReferenceBounces()));
        const qint64 Bytes = static_cast<qint64>(View.GetDeviceSize().width()) * View.GetDeviceSize().height() *
                             static_cast<qint64>(sizeof(float));
        if (!Folder.isEmpty() && Kept.open(QIODevice::ReadOnly) && Kept.size() == 2 * Bytes) {
            Picture.resize(static_cast<std::size_t>(Bytes) / sizeof(float));
            HalfDifference.resize(Picture.size());
            Kept.read(reinterpret_cast<char*>(Picture.data()), Bytes);
            Kept.read(reinterpret_cast<char*>(HalfDifference.data()), Bytes);
        } else {
            Make(Scene, View, Settings);
            if (!Folder.isEmpty() && Kept.open(QIODevice::WriteOnly)) {
                Kept.write(reinterpret_cast<const char*>(Picture.data()), Bytes);
                Kept.write(reinterpret_cast<const char*>(HalfDifference.data()), Bytes);
            }
        }
        Mean = MeanOf(Picture);
    }

private:
    void Make(const FScene& Scene, const FSceneView& View, const FStillSettings& Settings)
    {
        FStillSettings Converged = Settings;
        Converged.Samples = GetReferenceSamples() / 2;
        Converged.Bounces = GetReferenceBounces();
        Converged.bDenoise = false;
        Converged.bLightCache = false;
        Converged.NoisyShare = 0;
        const QSize Size = View.GetDeviceSize();
        const FStill First = *StillTracer::Trace(Scene, View, Converged);
        Converged.Seed = 1;
        const FStill Second = *StillTracer::Trace(Scene, View, Converged);
        const FPicture A = Shrunk(First, Size, 1);
        const FPicture B = Shrunk(Second, Size, 1);
        for (std::size_t Index = 0; Index < A.size(); ++Index) {
            Picture.push_back((A[Index] + B[Index]) / 2);
            HalfDifference.push_back((A[Index] - B[Index]) / 2);
        }
    }
};

// Error and LowError are the root mean square of the difference from the converged picture, before and after both
// are blurred, as fractions of its mean; the converged picture's own noise is taken out of both.
void Judge(benchmark::State& State, const FStill& Still, const FReference& Reference)
{
    const QSize Small = StillSize / Quarter;
    const FPicture Picture = Shrunk(Still, StillSize, Quarter);
    const auto Error = [&](const FPicture& Mine, const FPicture& Theirs, const FPicture& Noise) {
        const double Squared = SquaredDifference(Mine, Theirs) - SquaredDifference(Noise, FPicture(Noise.size()));
        return std::sqrt(std::max(Squared, 0.0)) / Reference.Mean;
    };
    State.counters["Error"] = Error(Picture, Reference.Picture, Reference.HalfDifference);
    State.counters["LowError"] = Error(Blurred(Picture, Small, LowSigma), Blurred(Reference.Picture, Small, LowSigma),
                                       Blurred(Reference.HalfDifference, Small, LowSigma));
    State.counters["MeanRatio"] = MeanOf(Picture) / Reference.Mean;
    State.counters["ReferenceNoise"] =
        std::sqrt(SquaredDifference(Reference.HalfDifference, FPicture(Reference.Picture.size()))) / Reference.Mean;
    // The converged picture's own noise once blurred, which LowError has had taken out.
    State.counters["ReferenceLowNoise"] =
        std::sqrt(
            SquaredDifference(Blurred(Reference.HalfDifference, Small, LowSigma), FPicture(Reference.Picture.size()))) /
        Reference.Mean;
}

// For each pixel, the large surface that its middle shows, by material and plane; -1 for none.
std::vector<int> LargeSurfaces(const FScene& Scene, const FSceneView& View, int& Count)
{
    const QSize Size = View.GetDeviceSize();
    const TraceScene Traced(Scene);
    using FKey = std::tuple<const void*, int, int, int, int>;
    std::vector<std::optional<FKey>> Keys(static_cast<std::size_t>(Size.width()) * Size.height());
    std::map<FKey, std::size_t> Pixels;
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X) {
            const FViewRay Ray = View.Deproject(FVector2D(X + 0.5, Y + 0.5) / View.DevicePixelRatio);
            const auto Hit =
                Traced.Intersect(FVector3f(Ray.Origin), FVector3f(Ray.Direction), 1e6f, TraceScene::ERay::Camera);
            if (!Hit)
                continue;
            const glm::ivec3 Normal(glm::round(Hit->GeometricNormal * 50.0f));
            const FKey Key{Hit->Material, Normal.x, Normal.y, Normal.z,
                           static_cast<int>(std::round(glm::dot(Hit->GeometricNormal, Hit->Position) / 2))};
            Keys[static_cast<std::size_t>(Y) * Size.width() + X] = Key;
            ++Pixels[Key];
        }
    std::map<FKey, int> Index;
    for (const auto& [Key, Covered] : Pixels)
        if (static_cast<double>(Covered) >= LargeSurface * static_cast<double>(Keys.size()))
            Index.emplace(Key, static_cast<int>(Index.size()));
    Count = static_cast<int>(Index.size());
    std::vector<int> Surfaces(Keys.size(), -1);
    for (std::size_t Pixel = 0; Pixel < Keys.size(); ++Pixel)
        if (Keys[Pixel])
            if (const auto Found = Index.find(*Keys[Pixel]); Found != Index.end())
                Surfaces[Pixel] = Found->second;
    return Surfaces;
}

// The smallest and the largest ratio of a large surface's mean in one picture to its mean in the other.
std::pair<double, double> SurfaceRatios(const FPicture& Mine, const FPicture& Theirs, const std::vector<int>& Surfaces,
                                        int Count)
{
    std::vector<double> Sums(static_cast<std::size_t>(Count));
    std::vector<double> TheirSums(Sums.size());
    for (std::size_t Pixel = 0; Pixel < Surfaces.size(); ++Pixel)
        if (Surfaces[Pixel] >= 0) {
            Sums[static_cast<std::size_t>(Surfaces[Pixel])] += Mine[Pixel];
            TheirSums[static_cast<std::size_t>(Surfaces[Pixel])] += Theirs[Pixel];
        }
    double Low = std::numeric_limits<double>::infinity();
    double High = 0;
    for (std::size_t Surface = 0; Surface < Sums.size(); ++Surface)
        if (TheirSums[Surface] > 0) {
            Low = std::min(Low, Sums[Surface] / TheirSums[Surface]);
            High = std::max(High, Sums[Surface] / TheirSums[Surface]);
        }
    return High > 0 ? std::pair(Low, High) : std::pair(1.0, 1.0);
}

// The area of the largest connected region where two blurred pictures differ by more than a share of the local
// mean, in pixels of the picture that is Factor times as wide.
double LargestBlotch(const FPicture& A, const FPicture& B, const FPicture& Mean, QSize Size, int Factor,
                     std::vector<char>* Region = nullptr)
{
    std::vector<char> Marked(A.size());
    for (std::size_t Pixel = 0; Pixel < A.size(); ++Pixel)
        Marked[Pixel] = Mean[Pixel] > 0 && std::abs(A[Pixel] - B[Pixel]) > BlotchShare * Mean[Pixel];
    std::size_t Largest = 0;
    std::vector<std::size_t> Open;
    std::vector<std::size_t> Met;
    for (std::size_t Start = 0; Start < Marked.size(); ++Start) {
        if (!Marked[Start])
            continue;
        std::size_t Area = 0;
        Marked[Start] = 0;
        Open.assign(1, Start);
        Met.clear();
        while (!Open.empty()) {
            const std::size_t Pixel = Open.back();
            Open.pop_back();
            Met.push_back(Pixel);
            ++Area;
            const int X = static_cast<int>(Pixel % static_cast<std::size_t>(Size.width()));
            const int Y = static_cast<int>(Pixel / static_cast<std::size_t>(Size.width()));
            for (const auto& [DX, DY] : {std::pair(1, 0), std::pair(-1, 0), std::pair(0, 1), std::pair(0, -1)}) {
                const int QX = X + DX;
                const int QY = Y + DY;
                if (QX < 0 || QY < 0 || QX >= Size.width() || QY >= Size.height())
                    continue;
                const std::size_t Next = static_cast<std::size_t>(QY) * Size.width() + QX;
                if (Marked[Next]) {
                    Marked[Next] = 0;
                    Open.push_back(Next);
                }
            }
        }
        if (Area > Largest && Region) {
            Region->assign(A.size(), 0);
            for (const std::size_t Pixel : Met)
                (*Region)[Pixel] = 1;
        }
        Largest = std::max(Largest, Area);
    }
    return static_cast<double>(Largest) * Factor * Factor;
}

// Whether a pixel is brighter than a few times the median of the square around it, the median taken as no less than
// Floor.
bool BrighterThanAround(const FPicture& Picture, QSize Size, int X, int Y, float Floor, std::vector<float>& Square)
{
    Square.clear();
    for (int QY = std::max(Y - FireflyReach, 0); QY <= std::min(Y + FireflyReach, Size.height() - 1); ++QY)
        for (int QX = std::max(X - FireflyReach, 0); QX <= std::min(X + FireflyReach, Size.width() - 1); ++QX)
            Square.push_back(Picture[static_cast<std::size_t>(QY) * Size.width() + QX]);
    const auto Middle = Square.begin() + static_cast<std::ptrdiff_t>(Square.size() / 2);
    std::ranges::nth_element(Square, Middle);
    return Picture[static_cast<std::size_t>(Y) * Size.width() + X] > FireflyFactor * std::max(*Middle, Floor);
}

// The least median that a firefly is measured against: a hundredth of the picture's mean, so that a dark corner's
// grain is no firefly.
float FireflyFloor(const FPicture& Picture)
{
    return static_cast<float>(MeanOf(Picture)) * 0.01f;
}

// Which pixels are brighter than a few times the median of the square around them.
std::vector<char> Fireflies(const FPicture& Picture, QSize Size)
{
    const float Floor = FireflyFloor(Picture);
    std::vector<char> Bright(Picture.size());
    std::vector<float> Square;
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X)
            Bright[static_cast<std::size_t>(Y) * Size.width() + X] =
                BrighterThanAround(Picture, Size, X, Y, Floor, Square);
    return Bright;
}

// Of the pixels that are fireflies in the first picture, those where the second, Factor times smaller, has none in
// the pixels around the same place, nor anything as bright as a firefly there would be. The second picture is the
// smaller one, so a bright detail a pixel or two wide in the first, such as the corner of a pane in a dark frame or a
// glint along a brass rod, is a firefly of the first only: what tells a speck from a detail is whether the converged
// picture is anywhere near as bright there.
std::vector<char> FirefliesNotIn(const std::vector<char>& Mine, const FPicture& MyPicture, QSize Size,
                                 const std::vector<char>& Theirs, const FPicture& TheirPicture, QSize TheirSize,
                                 int Factor)
{
    std::vector<char> Counted(Mine.size());
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X) {
            const std::size_t Pixel = static_cast<std::size_t>(Y) * Size.width() + X;
            if (!Mine[Pixel])
                continue;
            bool bTheirs = false;
            float Brightest = 0;
            const int TX = X / Factor;
            const int TY = Y / Factor;
            const int Around = Factor > 1 ? 1 : 0;
            for (int QY = std::max(TY - Around, 0); QY <= std::min(TY + Around, TheirSize.height() - 1); ++QY)
                for (int QX = std::max(TX - Around, 0); QX <= std::min(TX + Around, TheirSize.width() - 1); ++QX) {
                    const std::size_t There = static_cast<std::size_t>(QY) * TheirSize.width() + QX;
                    bTheirs = bTheirs || Theirs[There];
                    Brightest = std::max(Brightest, TheirPicture[There]);
                }
            Counted[Pixel] = !bTheirs && MyPicture[Pixel] > FireflyFactor * Brightest;
        }
    return Counted;
}

// A converged picture of the still's own size, traced only around the pixels marked, over CloseReach pixels either
// side of each, as the converged picture of a quarter of the size is traced (every bounce followed without the cache,
// nothing cut, nothing smoothed, as many samples) and with the still's adaptation to daylight. Where nothing is
// marked nearby it holds nought. It shows what is too fine for the picture of a quarter of the size, such as a strip
// of floor a pixel wide seen between two legs, so that such a detail is not taken for a firefly.
struct FCloseLook {
    FPicture Picture;
    std::vector<char> Covered;

    FCloseLook(const FScene& Scene, const FSceneView& View, float DaylightScale, const std::vector<char>& Marked)
    {
        const QSize Size = View.GetDeviceSize();
        Picture.assign(Marked.size(), 0);
        Covered.assign(Marked.size(), 0);
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < Size.width(); ++X) {
                if (!Marked[static_cast<std::size_t>(Y) * Size.width() + X])
                    continue;
                for (int QY = std::max(Y - CloseReach, 0); QY <= std::min(Y + CloseReach, Size.height() - 1); ++QY)
                    for (int QX = std::max(X - CloseReach, 0); QX <= std::min(X + CloseReach, Size.width() - 1); ++QX)
                        Covered[static_cast<std::size_t>(QY) * Size.width() + QX] = 1;
            }
        std::vector<std::size_t> Pixels;
        for (std::size_t Pixel = 0; Pixel < Covered.size(); ++Pixel)
            if (Covered[Pixel])
                Pixels.push_back(Pixel);
        if (Pixels.empty())
            return;
        const TraceScene Traced(Scene);
        const PathTracer Tracer(
            Traced, FTraceEnvironment::Of(Scene, Traced, DaylightScale),
            {.Bounces = GetReferenceBounces(), .Brightest = std::numeric_limits<float>::infinity()});
        const FViewRays Rays(View);
        const float Spread = static_cast<float>(
            2 * std::tan(glm::radians(std::clamp(View.FieldOfView, 1e-3, 179.0)) / 2) / Size.width());
        const int Samples = GetReferenceSamples();
        // Each pixel's samples are summed in order, so the picture is the same however the pixels are shared out.
        tbb::parallel_for(std::size_t{0}, Pixels.size(), [&](std::size_t Which) {
            const std::size_t Pixel = Pixels[Which];
            const auto X = static_cast<std::uint32_t>(Pixel % static_cast<std::size_t>(Size.width()));
            const auto Y = static_cast<std::uint32_t>(Pixel / static_cast<std::size_t>(Size.width()));
            // Seeded apart from the still's pixels and from the halves of the converged picture.
            const std::uint32_t Seed = TraceSampler::Hash(Y * 65599U + X + 2U * 0x9E3779B9U) ^ 0xC2B2AE35U;
            double Sum = 0;
            int Count = 0;
            for (int Sample = 0; Sample < Samples; ++Sample) {
                TraceSampler Sampler(Seed, static_cast<std::uint32_t>(Sample));
                const FVector2f Jitter = Sampler.Next2D();
                const FViewRay Ray = Rays(FVector2D(X + Jitter.x, Y + Jitter.y) / View.DevicePixelRatio);
                const FPathSample Found =
                    Tracer.Trace(FVector3f(Ray.Origin), FVector3f(Ray.Direction), Spread, Sampler);
                if (Found.Fixed)
                    continue;
                Sum += Luminance(Found.Radiance);
                ++Count;
            }
            Picture[Pixel] = Count > 0 ? static_cast<float>(Sum / Count) : 0;
        });
    }
};

// Of the candidates, those that are fireflies against the close look, by the rule that counts the converged
// picture's own between its halves: where the converged picture is no firefly itself at that pixel, against its own
// square, and is not a quarter as bright as the still there. Floor is the least median, of the still.
std::vector<char> FirefliesAgainst(const std::vector<char>& Candidates, const FPicture& Mine, const FCloseLook& Close,
                                   QSize Size, float Floor)
{
    std::vector<char> Counted(Candidates.size());
    std::vector<float> Square;
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = 0; X < Size.width(); ++X) {
            const std::size_t Pixel = static_cast<std::size_t>(Y) * Size.width() + X;
            if (Candidates[Pixel])
                Counted[Pixel] = !BrighterThanAround(Close.Picture, Size, X, Y, Floor, Square) &&
                                 Mine[Pixel] > FireflyFactor * Close.Picture[Pixel];
        }
    return Counted;
}

double CountOf(const std::vector<char>& Marked)
{
    return static_cast<double>(std::ranges::count(Marked, 1));
}

// Where a still departs from the converged picture, for looking at: at the quarter size, the blurred difference as a
// share of the local mean, red where the still is brighter and blue where it is darker, full at a tenth, with the
// largest blotch in green; and the still with a ring around each pixel that the converged picture of a quarter of
// the size cannot tell from a firefly.
void ShowFaults(const QString& Stem, const FStill& Still, const FPicture& Smooth, const FPicture& Mean,
                const FPicture& Reference, const std::vector<char>& Region, const std::vector<char>& Candidates,
                const std::vector<char>& Counted, const FCloseLook& Close)
{
    const QSize Small = StillSize / Quarter;
    QImage Difference(Small, QImage::Format_RGB32);
    for (int Y = 0; Y < Small.height(); ++Y)
        for (int X = 0; X < Small.width(); ++X) {
            const std::size_t Pixel = static_cast<std::size_t>(Y) * Small.width() + X;
            const float Share = Mean[Pixel] > 0 ? Smooth[Pixel] / Mean[Pixel] - 1 : 0;
            const int Red = std::clamp(static_cast<int>(128 + 1280 * Share), 0, 255);
            const int Blue = std::clamp(static_cast<int>(128 - 1280 * Share), 0, 255);
            Difference.setPixel(X, Y, qRgb(Red, !Region.empty() && Region[Pixel] ? 255 : 96, Blue));
        }
    Difference.save(Stem + "-difference.png");
    QImage Marked = Still.Picture.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < StillSize.height(); ++Y)
        for (int X = 0; X < StillSize.width(); ++X) {
            const std::size_t Pixel = static_cast<std::size_t>(Y) * StillSize.width() + X;
            if (!Candidates[Pixel])
                continue;
            // Magenta for a firefly, cyan for a detail that the close look shows.
            const QRgb Ring = Counted[Pixel] ? qRgb(255, 0, 255) : qRgb(0, 255, 255);
            for (int Turn = 0; Turn < 48; ++Turn) {
                const double Angle = Turn * std::numbers::pi / 24;
                const int RX = X + static_cast<int>(std::lround(10 * std::cos(Angle)));
                const int RY = Y + static_cast<int>(std::lround(10 * std::sin(Angle)));
                if (RX >= 0 && RY >= 0 && RX < StillSize.width() && RY < StillSize.height())
                    Marked.setPixel(RX, RY, Ring);
            }
        }
    Marked.save(Stem + "-fireflies.png");
    // Where each candidate firefly is and how bright (linear luminance before exposure), beside the converged
    // picture of the still's size at that pixel and the median of the square around it there, whether it counts,
    // and the converged picture of a quarter of the size at that place beside the mean of the close look's pixels
    // that make it, for finding the paths that make it.
    QFile List(Stem + "-fireflies.txt");
    if (!List.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream Out(&List);
    Out << "x y still close close-median counted quarter close-block\n";
    std::vector<float> Square;
    for (int Y = 0; Y < StillSize.height(); ++Y)
        for (int X = 0; X < StillSize.width(); ++X) {
            const std::size_t Pixel = static_cast<std::size_t>(Y) * StillSize.width() + X;
            if (!Candidates[Pixel])
                continue;
            Square.clear();
            for (int QY = Y - FireflyReach; QY <= Y + FireflyReach; ++QY)
                for (int QX = X - FireflyReach; QX <= X + FireflyReach; ++QX)
                    if (QX >= 0 && QY >= 0 && QX < StillSize.width() && QY < StillSize.height())
                        Square.push_back(Close.Picture[static_cast<std::size_t>(QY) * StillSize.width() + QX]);
            std::ranges::nth_element(Square, Square.begin() + static_cast<std::ptrdiff_t>(Square.size() / 2));
            double Block = 0;
            int Blocked = 0;
            for (int QY = Y / Quarter * Quarter; QY < (Y / Quarter + 1) * Quarter; ++QY)
                for (int QX = X / Quarter * Quarter; QX < (X / Quarter + 1) * Quarter; ++QX)
                    if (const std::size_t There = static_cast<std::size_t>(QY) * StillSize.width() + QX;
                        Close.Covered[There]) {
                        Block += Close.Picture[There];
                        ++Blocked;
                    }
            Out << X << ' ' << Y << ' ' << Luminance(Still.Radiance[Pixel]) << ' ' << Close.Picture[Pixel] << ' '
                << Square[Square.size() / 2] << ' ' << int{Counted[Pixel]} << ' '
                << Reference[static_cast<std::size_t>(Y / Quarter) * Small.width() + X / Quarter] << ' '
                << (Blocked == Quarter * Quarter ? Block / Blocked : -1.0) << '\n';
        }
    // Over each candidate's close look: the mean of the still and of the converged picture, over all its pixels and
    // over those that are bright against their own square in the converged picture (the fine details) but are no
    // candidates, so that the still is measured there without choosing its brightest pixels.
    Out << "\nx y pixels still close details details-still details-close\n";
    // The still's least median, as the candidates are judged; only pixels whose square the close look covers whole.
    double Sum = 0;
    for (const FVector3f& Light : Still.Radiance)
        Sum += Luminance(Light);
    const auto Floor = static_cast<float>(Sum / static_cast<double>(Still.Radiance.size()) * 0.01);
    constexpr int Inner = CloseReach - FireflyReach;
    for (int Y = 0; Y < StillSize.height(); ++Y)
        for (int X = 0; X < StillSize.width(); ++X) {
            if (!Candidates[static_cast<std::size_t>(Y) * StillSize.width() + X])
                continue;
            double Mine = 0;
            double Theirs = 0;
            double DetailMine = 0;
            double DetailTheirs = 0;
            int Pixels = 0;
            int Details = 0;
            for (int QY = std::max(Y - CloseReach, 0); QY <= std::min(Y + CloseReach, StillSize.height() - 1); ++QY)
                for (int QX = std::max(X - CloseReach, 0); QX <= std::min(X + CloseReach, StillSize.width() - 1);
                     ++QX) {
                    const std::size_t There = static_cast<std::size_t>(QY) * StillSize.width() + QX;
                    const float Light = Luminance(Still.Radiance[There]);
                    Mine += Light;
                    Theirs += Close.Picture[There];
                    ++Pixels;
                    if (std::abs(QX - X) <= Inner && std::abs(QY - Y) <= Inner && !Candidates[There] &&
                        BrighterThanAround(Close.Picture, StillSize, QX, QY, Floor, Square)) {
                        DetailMine += Light;
                        DetailTheirs += Close.Picture[There];
                        ++Details;
                    }
                }
            Out << X << ' ' << Y << ' ' << Pixels << ' ' << Mine / Pixels << ' ' << Theirs / Pixels << ' ' << Details
                << ' ' << (Details > 0 ? DetailMine / Details : 0) << ' ' << (Details > 0 ? DetailTheirs / Details : 0)
                << '\n';
        }
    // The close look around the candidates, in the still's exposure with a square root for its curve, for seeing the
    // detail.
    QImage Look(StillSize, QImage::Format_RGB32);
    Look.fill(Qt::black);
    const float Shown = Still.Exposure;
    for (int Y = 0; Y < StillSize.height(); ++Y)
        for (int X = 0; X < StillSize.width(); ++X)
            if (const std::size_t Pixel = static_cast<std::size_t>(Y) * StillSize.width() + X; Close.Covered[Pixel]) {
                const int Grey =
                    std::clamp(static_cast<int>(255 * std::sqrt(std::max(Close.Picture[Pixel] * Shown, 0.0f))), 0, 255);
                Look.setPixel(X, Y, qRgb(Grey, Grey, Grey));
            }
    Look.save(Stem + "-close.png");
}

// The blotches and fireflies of a still against the converged picture, beside those of the converged picture's two
// halves against each other; and the means of its large surfaces against the converged picture's.
void JudgeSurfaces(benchmark::State& State, const char* Name, const FStill& Still, const FReference& Reference,
                   const FScene& Scene, const FSceneView& View, const FSceneView& SmallView)
{
    const QSize Small = StillSize / Quarter;
    const FPicture Picture = Shrunk(Still, StillSize, Quarter);
    int Count = 0;
    const std::vector<int> Surfaces = LargeSurfaces(Scene, SmallView, Count);
    const auto [Low, High] = SurfaceRatios(Picture, Reference.Picture, Surfaces, Count);
    State.counters["Surfaces"] = Count;
    State.counters["SurfaceLow"] = Low;
    State.counters["SurfaceHigh"] = High;

    FPicture First(Reference.Picture.size());
    FPicture Second(Reference.Picture.size());
    for (std::size_t Pixel = 0; Pixel < First.size(); ++Pixel) {
        First[Pixel] = Reference.Picture[Pixel] + Reference.HalfDifference[Pixel];
        Second[Pixel] = Reference.Picture[Pixel] - Reference.HalfDifference[Pixel];
    }
    const FPicture Mean = Blurred(Reference.Picture, Small, LowSigma);
    const FPicture Smooth = Blurred(Picture, Small, LowSigma);
    std::vector<char> Region;
    State.counters["Blotch"] = LargestBlotch(Smooth, Mean, Mean, Small, Quarter, &Region);
    // VELORA_BENCH_REGION ("x,y,width,height" at 1920 x 1080) asks how much brighter the blurred still is than the
    // blurred converged picture over one place: on the whole, and at its brightest pixel.
    if (const QStringList Box = qEnvironmentVariable("VELORA_BENCH_REGION").split(','); Box.size() == 4) {
        const int Left = Box[0].toInt() / Quarter;
        const int Top = Box[1].toInt() / Quarter;
        const int Right = std::min(Left + Box[2].toInt() / Quarter, Small.width());
        const int Bottom = std::min(Top + Box[3].toInt() / Quarter, Small.height());
        double Mine = 0;
        double Theirs = 0;
        double Highest = -1;
        for (int Y = std::max(Top, 0); Y < Bottom; ++Y)
            for (int X = std::max(Left, 0); X < Right; ++X) {
                const std::size_t Pixel = static_cast<std::size_t>(Y) * Small.width() + X;
                Mine += Smooth[Pixel];
                Theirs += Mean[Pixel];
                if (Mean[Pixel] > 0)
                    Highest = std::max(Highest, double{Smooth[Pixel] / Mean[Pixel]});
            }
        if (const QString Folder = qEnvironmentVariable("VELORA_BENCH_PICTURES"); !Folder.isEmpty()) {
            QFile Kept(Folder + "/" + Name + "-region.txt");
            if (Kept.open(QIODevice::WriteOnly)) {
                QTextStream Out(&Kept);
                const FPicture FirstMean = Blurred(First, Small, LowSigma);
                const FPicture SecondMean = Blurred(Second, Small, LowSigma);
                for (int Y = std::max(Top, 0); Y < Bottom; ++Y)
                    for (int X = std::max(Left, 0); X < Right; ++X) {
                        const std::size_t Pixel = static_cast<std::size_t>(Y) * Small.width() + X;
                        Out << X * Quarter << ' ' << Y * Quarter << ' ' << Smooth[Pixel] << ' ' << Mean[Pixel] << ' '
                            << FirstMean[Pixel] << ' ' << SecondMean[Pixel] << ' ' << Picture[Pixel] << ' '
                            << Reference.Picture[Pixel] << '\n';
                    }
            }
        }
        State.counters["RegionRatio"] = Theirs > 0 ? Mine / Theirs : 0;
        State.counters["RegionHighest"] = Highest;
    }
    State.counters["ReferenceBlotch"] =
        LargestBlotch(Blurred(First, Small, LowSigma), Blurred(Second, Small, LowSigma), Mean, Small, Quarter);

    FPicture Full(Still.Radiance.size());
    for (std::size_t Pixel = 0; Pixel < Full.size(); ++Pixel)
        Full[Pixel] = Luminance(Still.Radiance[Pixel]);
    const std::vector<char> Bright = Fireflies(Full, StillSize);
    const std::vector<char> ReferenceBright = Fireflies(Reference.Picture, Small);
    // The pixels that the picture of a quarter of the size cannot tell from fireflies are the candidates; each is
    // judged against a converged picture of the still's own size around it, which tells a speck from a detail a
    // pixel or two wide.
    const std::vector<char> Candidates =
        FirefliesNotIn(Bright, Full, StillSize, ReferenceBright, Reference.Picture, Small, Quarter);
    const auto Before = std::chrono::steady_clock::now();
    // A still left grainy has fireflies everywhere, and looking at each closely would take hours.
    const FCloseLook Close(
        Scene, View, Still.DaylightScale,
        qEnvironmentVariableIsSet("VELORA_BENCH_WITHOUT_DENOISER") ? std::vector<char>(Candidates.size()) : Candidates);
    // How long the close looks took, which the still's time leaves out.
    State.counters["CloseSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - Before).count();
    const std::vector<char> Counted = FirefliesAgainst(Candidates, Full, Close, StillSize, FireflyFloor(Full));
    State.counters["Fireflies"] = CountOf(Counted);
    // Judged against the picture of a quarter of the size alone: fireflies, and details too fine for it.
    State.counters["QuarterFireflies"] = CountOf(Candidates);
    // The same without asking how bright the converged picture is there.
    State.counters["FirefliesOrDetails"] = CountOf(
        FirefliesNotIn(Bright, Full, StillSize, ReferenceBright, FPicture(Reference.Picture.size()), Small, Quarter));
    State.counters["ReferenceFireflies"] =
        CountOf(FirefliesNotIn(Fireflies(First, Small), First, Small, Fireflies(Second, Small), Second, Small, 1));
    if (const QString Folder = qEnvironmentVariable("VELORA_BENCH_PICTURES"); !Folder.isEmpty())
        ShowFaults(Folder + "/" + Name, Still, Smooth, Mean, Reference.Picture, Region, Candidates, Counted, Close);
}

void Room(benchmark::State& State, const char* Name, const FScene& Scene, QSize Size,
          const std::function<FSceneView(QSize)>& View)
{
    FStillSettings Settings = FStillSettings::ForQuality(Scene.Settings.LightQuality);
    // For comparing with the picture that follows every bounce.
    Settings.bLightCache = !qEnvironmentVariableIsSet("VELORA_BENCH_WITHOUT_CACHE");
    // For telling the still's noise from its bias: more samples, or the still as traced, before any smoothing.
    if (const int Samples = qEnvironmentVariableIntValue("VELORA_BENCH_SAMPLES"); Samples > 0)
        Settings.Samples = Samples;
    Settings.bDenoise = !qEnvironmentVariableIsSet("VELORA_BENCH_WITHOUT_DENOISER");
    const FReference Reference(Name, Scene, View(Size / Quarter), Settings);
    std::optional<FStill> Still;
    double Cpu = 0;
    for ([[maybe_unused]] auto Round : State) {
        const double Before = ProcessSeconds();
        Still = StillTracer::Trace(Scene, View(Size), Settings);
        Cpu += ProcessSeconds() - Before;
        if (!Still)
            return State.SkipWithError("No picture");
    }
    State.counters["CpuSeconds"] = Cpu / static_cast<double>(State.iterations());
    State.counters["Samples"] = Settings.Samples;
    Judge(State, *Still, Reference);
    JudgeSurfaces(State, Name, *Still, Reference, Scene, View(Size), View(Size / Quarter));
    if (const QString Folder = qEnvironmentVariable("VELORA_BENCH_PICTURES"); !Folder.isEmpty()) {
        Still->Picture.save(Folder + "/" + Name + ".png");
        WriteSceneForComparison(Folder + "/" + Name + "-scene.json", Scene, View(Size / Quarter), Still->DaylightScale);
    }
}

// The furnished flat by day under an overcast sky, without the sun.
void Overcast(benchmark::State& State)
{
    FScene Scene = FurnishedFlat::Build();
    Scene.Sun.Emission.Intensity = 0;
    Room(State, "Overcast", Scene, StillSize, FurnishedFlat::InsideView);
}
BENCHMARK(Overcast)->Name("Still/Overcast")->Unit(benchmark::kSecond)->Iterations(1);

// The furnished flat at night, lit by its lamps alone.
void Night(benchmark::State& State)
{
    FScene Scene = FurnishedFlat::Build();
    Scene.Sun.Emission.Intensity = 0;
    Scene.Sky.Intensity = 0;
    Room(State, "Night", Scene, StillSize, FurnishedFlat::InsideView);
}
BENCHMARK(Night)->Name("Still/Night")->Unit(benchmark::kSecond)->Iterations(1);

// The plain first room by day.
void First(benchmark::State& State)
{
    Room(State, "FirstRoom", FirstRoom(), StillSize, FirstRoomView);
}
BENCHMARK(First)->Name("Still/FirstRoom")->Unit(benchmark::kSecond)->Iterations(1);

// The furnished flat in the sun, for how far the light cache moves a converged picture.
void Sunlit(benchmark::State& State)
{
    Room(State, "Sunlit", FurnishedFlat::Build(), StillSize, FurnishedFlat::InsideView);
}
BENCHMARK(Sunlit)->Name("Still/Sunlit")->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
