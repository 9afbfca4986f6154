#include "Platform/Trace/StillTracer.h"

#include "Platform/Core/HandOver.h"
#include "Platform/Trace/Denoiser.h"
#include "Platform/Trace/PathTracer.h"

#include <tbb/blocked_range2d.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr int LargestSide = 16384;
constexpr qint64 MostPixels = qint64{8192} * 8192;
// Pictures are traced and denoised in bands of rows, with a margin that the denoiser reaches into.
// A band holds some four million pixels, so that a picture up to a little beyond 4K is one band, whose margins cost
// nothing, while the largest picture's bands still fit in memory.
constexpr int PixelsPerBand = 4096 * 1024;
constexpr int FewestBandRows = 256;
constexpr int BandMargin = 64;
constexpr int TileSize = 32;
// Samples beyond the first are spent on blocks of pixels by how much the first ones vary; a block gets no more than
// this many times the first samples again.
constexpr int NoiseBlock = 16;
constexpr float MostNoisyShare = 3;
// Of the progress, the share that tracing takes; denoising and developing take the rest.
constexpr float TracingShare = 0.95f;
// The light cache: the width of its cells; the places at which it is gathered, one for each few pixels of the
// picture but never so few that its cells are noisy nor so many that they fill memory; and the paths gathered at
// each. Pixels side by side see the same cells, so the cache's noise is alike in all of them: a blotch, which
// smoothing cannot take out, rather than grain. How deep it is depends on the paths gathered over each area of
// surface and not on the size of the cells (larger cells are less noisy, and each covers more of what a pixel
// sees), so each place gathers many paths: 16 keep the blotches of the first room within those of its converged
// picture, where 8 left them half as large again as the largest allowed. Together they take about a tenth of the
// picture's time.
constexpr float CacheCellSize = 5;
// A bounce that meets something nearer than this, in centimetres, is shut in: the bounced light of a place that many
// of its bounces find shut in is darker than that of the open surface beside it, and is smoothed apart from it.
constexpr float OpenReach = 20;
constexpr float OpennessTolerance = 0.1f;
constexpr double PixelsPerCachePlace = 4;
constexpr double FewestCachePlaces = 150000;
constexpr double MostCachePlaces = 600000;
constexpr int CacheGathers = 16;

// The viewport's film curve: straight in the shadows, with a long shoulder that keeps detail in sunlit white.
FVector3f Develop(const FVector3f& Radiance)
{
    const FVector3f X = glm::clamp(Radiance, 0.0f, 64.0f);
    const FVector3f Curved = glm::min(X * (2.9f * X + 0.26f) / (X * (2.84f * X + 0.85f) + 0.3f), 1.0f);
    return {Colors::LinearToSrgb(Curved.r), Colors::LinearToSrgb(Curved.g), Colors::LinearToSrgb(Curved.b)};
}

// How much of the open air's daylight reaches a place, bounces included: the light that comes to it from all around,
// as a share of what comes to a place in the open air, half from the sky and half from the ground. The eye adapts to
// the light as it is, so a white room, which its bounces make brighter, looks a little brighter than a grey one and not
// as much brighter as its light is; the viewport's light is adapted by the same measure.
float DaylightSeen(const PathTracer& Daylight, const FVector3f& Place, int Directions, float Outdoors,
                   std::uint32_t Seed)
{
    constexpr float Golden = 2.39996323f;
    float Sum = 0;
    for (int Index = 0; Index < Directions; ++Index) {
        const float Z = 1 - 2 * (static_cast<float>(Index) + 0.5f) / static_cast<float>(Directions);
        const float Radius = std::sqrt(1 - Z * Z);
        const float Turn = Golden * static_cast<float>(Index);
        TraceSampler Sampler(Seed, static_cast<std::uint32_t>(Index));
        const float Light =
            Luminance(Daylight.LightFrom(Place, {Radius * std::cos(Turn), Radius * std::sin(Turn), Z}, Sampler));
        if (std::isfinite(Light))
            Sum += Light;
    }
    return Sum / static_cast<float>(Directions) / Outdoors;
}

// How much of the open air's daylight reaches what the eye sees. The eye adapts to a room and not to a spot, as the
// viewport does, whose adaptation at each place is spread over the room around it: the share is the mean in stops of
// the shares over places across the room and of those over the places just before the surfaces that the picture
// shows, each half, so that a room is developed alike from beside its window and from its darkest corner.
float ShareOfOutdoors(const FScene& Scene, const TraceScene& Traced, const FSceneView& View)
{
    constexpr int Directions = 64;
    constexpr int Grid = 6;
    constexpr int Levels = 3;
    constexpr int SeenGrid = 8;
    constexpr float BeforeSurface = 10;
    constexpr float Golden = 2.39996323f;
    constexpr float DarkestShare = 1e-3f;
    const FVector3f Sky = Photometry::SkyLight(Scene.Sky);
    const FVector3f Sun = Photometry::SunLight(Scene.Sun);
    const float Elevation = std::max(-static_cast<float>(Scene.Sun.Direction.z), 0.0f);
    const float Outdoors = 0.5f * Luminance(Sky) + 0.5f * Luminance(Photometry::GroundAlbedo * (Sun * Elevation + Sky));
    // Without daylight there is nothing to adapt to.
    if (!(Outdoors > 0) || !std::isfinite(Outdoors))
        return 1;
    const FTraceEnvironment Environment = FTraceEnvironment::Of(Scene, Traced, 1);
    const PathTracer Daylight(Traced, Environment, {.Brightest = Infinity, .bLamps = false});
    const FVector3f Eye(View.Location);

    // The room: the box of what the eye sees all around, and the places across it that the eye sees.
    FBox3f Room({Eye, Eye});
    for (int Index = 0; Index < Directions; ++Index) {
        const float Z = 1 - 2 * (static_cast<float>(Index) + 0.5f) / Directions;
        const float Radius = std::sqrt(1 - Z * Z);
        const float Turn = Golden * static_cast<float>(Index);
        const FVector3f Direction(Radius * std::cos(Turn), Radius * std::sin(Turn), Z);
        if (const std::optional<FSurfacePoint> Hit =
                Traced.Intersect(Eye, Direction, Infinity, TraceScene::ERay::Bounce))
            Room += Eye + Direction * Hit->Distance;
    }
    std::vector<FVector3f> Across;
    for (int X = 0; X < Grid; ++X)
        for (int Y = 0; Y < Grid; ++Y)
            for (int Z = 0; Z < Levels; ++Z) {
                const FVector3f Place =
                    Room.Min + Room.GetSize() * (FVector3f(X, Y, Z) + 0.5f) / FVector3f(Grid, Grid, Levels);
                const FVector3f Way = Place - Eye;
                const float Distance = glm::length(Way);
                if (Distance <= 0 || Traced.Transmittance(Eye, Way / Distance, Distance) > 0)
                    Across.push_back(Place);
            }
    // What the picture shows; where it shows the sky, the open air.
    std::vector<std::optional<FVector3f>> Shown;
    const QSize Size = View.Size;
    for (int X = 0; X < SeenGrid; ++X)
        for (int Y = 0; Y < SeenGrid; ++Y) {
            const FViewRay Ray =
                View.Deproject({(X + 0.5) * Size.width() / SeenGrid, (Y + 0.5) * Size.height() / SeenGrid});
            const std::optional<FSurfacePoint> Hit =
                Traced.Intersect(FVector3f(Ray.Origin), FVector3f(Ray.Direction), Infinity, TraceScene::ERay::Camera);
            Shown.push_back(Hit ? std::optional(Hit->Position + Hit->Normal * BeforeSurface) : std::nullopt);
        }

    const auto MeanStops = [&](const auto& Places, std::uint32_t Seed) {
        std::vector<float> Logs(Places.size());
        const HandOver::FLoop Loop;
        tbb::parallel_for(std::size_t{0}, Places.size(), Loop.Wrap([&](std::size_t Index) {
            const std::optional<FVector3f> Place = Places[Index];
            const float Share = Place ? DaylightSeen(Daylight, *Place, Directions, Outdoors,
                                                     (static_cast<std::uint32_t>(Index) + Seed) * 0x9E3779B9U)
                                      : 1.0f;
            Logs[Index] = std::log(std::max(Share, DarkestShare));
        }));
        Loop.Join();
        return std::accumulate(Logs.begin(), Logs.end(), 0.0f) / static_cast<float>(Logs.size());
    };
    const float SeenStops = MeanStops(Shown, 1);
    return std::exp(Across.empty() ? SeenStops : (SeenStops + MeanStops(Across, 1 + SeenGrid * SeenGrid)) / 2);
}

// The mean brightness of a well lit room; the viewport meters the same way.
float Meter(const std::vector<FVector3f>& Radiance, QSize Size)
{
    constexpr QSize Grid(64, 36);
    constexpr float WellLit = 0.3f;
    constexpr float Darkest = WellLit / 64;
    float LogSum = 0;
    for (int Y = 0; Y < Grid.height(); ++Y)
        for (int X = 0; X < Grid.width(); ++X) {
            const int PixelX = std::min((2 * X + 1) * Size.width() / (2 * Grid.width()), Size.width() - 1);
            const int PixelY = std::min((2 * Y + 1) * Size.height() / (2 * Grid.height()), Size.height() - 1);
            const FVector3f& Value = Radiance[static_cast<std::size_t>(PixelY) * Size.width() + PixelX];
            LogSum += std::log(std::max(Darkest, Luminance(Value)));
        }
    return WellLit / std::exp(LogSum / static_cast<float>(Grid.width() * Grid.height()));
}

// One band of rows: what its samples found, pixel by pixel.
struct FBand {
    int Top;
    QSize Size;
    // The light that came straight from its source, and the light that bounced on the way: while the band is traced
    // the sums of its samples and of their luminance squared, and once it is finished their means and the variance
    // of those means.
    std::vector<FVector3f> Direct;
    std::vector<float> DirectVariance;
    std::vector<FVector3f> Indirect;
    std::vector<float> IndirectVariance;
    std::vector<std::uint32_t> Paths;
    std::vector<FVector4f> Fixed;
    FDenoiseGuides Guides;
    // The diffuse lobe's albedo, by which the bounced light is smoothed in place of the whole albedo of the guides.
    std::vector<FVector3f> DiffuseAlbedo;

    FBand(int InTop, QSize InSize) : Top(InTop), Size(InSize)
    {
        const std::size_t Count = static_cast<std::size_t>(Size.width()) * Size.height();
        Direct.resize(Count);
        DirectVariance.resize(Count);
        Indirect.resize(Count);
        IndirectVariance.resize(Count);
        Paths.resize(Count);
        Fixed.resize(Count);
        DiffuseAlbedo.resize(Count);
        Guides = {Size,
                  std::vector<FVector3f>(Count),
                  std::vector<FVector3f>(Count),
                  std::vector<FVector3f>(Count),
                  std::vector<float>(Count),
                  std::vector<float>(Count)};
    }

    // The variance of one sample's luminance about the mean, as far as the samples so far tell.
    float SampleVariance(std::size_t Index) const
    {
        const auto Count = static_cast<float>(Paths[Index]);
        if (Count < 2)
            return 0;
        const float Mean = Luminance(Direct[Index]) / Count;
        const float MeanIndirect = Luminance(Indirect[Index]) / Count;
        return std::max(DirectVariance[Index] / Count - Mean * Mean, 0.0f) +
               std::max(IndirectVariance[Index] / Count - MeanIndirect * MeanIndirect, 0.0f);
    }

    // From sums to means.
    void Finish()
    {
        for (std::size_t Index = 0; Index < Paths.size(); ++Index) {
            const auto Count = static_cast<float>(Paths[Index]);
            if (Count <= 0)
                continue;
            const auto Settle = [Count](FVector3f& Sum, float& Squares) {
                Sum /= Count;
                Squares = std::max(Squares / Count - Luminance(Sum) * Luminance(Sum), 0.0f) / Count;
            };
            Settle(Direct[Index], DirectVariance[Index]);
            Settle(Indirect[Index], IndirectVariance[Index]);
        }
    }
};

class StillJob {
public:
    StillJob(const FScene& InScene, const FSceneView& InView, const FStillSettings& InSettings,
             std::atomic<float>* InProgress, const std::atomic<bool>* InCancel)
        : Scene(InScene),
          View(InView),
          Settings(InSettings),
          Size(View.GetDeviceSize()),
          Rays(View),
          Progress(InProgress),
          Cancel(InCancel)
    {
    }

    std::optional<FStill> Run()
    {
        if (Size.isEmpty() || Size.width() > LargestSide || Size.height() > LargestSide ||
            qint64{Size.width()} * Size.height() > MostPixels || !Math::IsFinite(View.Location))
            return std::nullopt;
        const TraceScene Traced(Scene);
        const FVector3f Eye(View.Location);
        const bool bLit = Scene.Settings.bLit && View.IsPerspective();
        float DaylightScale = bLit ? Settings.DaylightScale.value_or(0) : 1;
        if (!(DaylightScale > 0) || !std::isfinite(DaylightScale))
            DaylightScale = bLit ? Photometry::DaylightAdaptation(ShareOfOutdoors(Scene, Traced, View)) : 1;
        const FTraceEnvironment Environment = FTraceEnvironment::Of(Scene, Traced, DaylightScale);
        // Without the cache nothing is cut either: the picture converges, slowly, to the light as it is.
        PathTracer Tracer(Traced, Environment,
                          {.Bounces = std::max(Settings.Bounces, 0),
                           .Brightest = Settings.bLightCache ? FPathSettings{}.Brightest : Infinity});
        LightCache Cache(CacheCellSize);
        if (bLit && Settings.bLightCache && Settings.Bounces >= 2) {
            if (!BuildCache(Cache, Tracer))
                return std::nullopt;
            Tracer.SetCache(&Cache);
        }

        const std::size_t Count = static_cast<std::size_t>(Size.width()) * Size.height();
        std::vector<FVector3f> Radiance(Count);
        std::vector<FVector4f> Fixed(Count);
        const int BandRows = GetBandRows();
        for (int Top = 0; Top < Size.height(); Top += BandRows) {
            const int First = std::max(Top - BandMargin, 0);
            const int End = std::min({Top + BandRows + BandMargin, Size.height()});
            FBand Band(First, {Size.width(), End - First});
            if (!TraceBand(Band, Traced, Tracer, bLit))
                return std::nullopt;
            if (Settings.bDenoise && Settings.Samples > 1 && bLit) {
                // Direct light has sharp shadows and edges, and over wider neighbourhoods its smoothing blurs them
                // into blotches; the bounced light is smooth and is smoothed further. Neither takes neighbours that
                // differ by more than two or three times their noise: where a surface passes from light into shade
                // within one plane, as the floor under a sofa or the reveal beside a frame, a more lenient gate lets
                // the light side brighten the shade by several per cent along the edge.
                Denoise(Band.Guides, Band.Direct, Band.DirectVariance, {.LightTolerance = 3, .Rounds = 2}, Cancel);
                // The bounced light is what the first surface's diffuse lobe reflected, and is smoothed divided by
                // that lobe's albedo: by the whole albedo, a dark glossy rod, whose glossy share grows towards its
                // outline, would carry the bounced light of its middle out to its edges and brighten them. Nor does
                // the bounced light of a place shut in, such as the floor at the foot of a chair leg, take the
                // brighter bounced light of the open floor beside it.
                std::swap(Band.Guides.Albedo, Band.DiffuseAlbedo);
                Denoise(Band.Guides, Band.Indirect, Band.IndirectVariance,
                        {.LightTolerance = 2, .OpennessTolerance = OpennessTolerance}, Cancel);
                std::swap(Band.Guides.Albedo, Band.DiffuseAlbedo);
            }
            if (IsCancelled())
                return std::nullopt;
            const int Last = std::min(Top + BandRows, Size.height());
            for (int Row = Top; Row < Last; ++Row)
                for (int X = 0; X < Size.width(); ++X) {
                    const std::size_t Within = static_cast<std::size_t>(Row - First) * Size.width() + X;
                    const std::size_t Index = static_cast<std::size_t>(Row) * Size.width() + X;
                    Radiance[Index] = Band.Direct[Within] + Band.Indirect[Within];
                    Fixed[Index] = Band.Fixed[Within];
                }
        }

        FStill Still;
        Still.Exposure = Settings.Exposure.value_or(std::exp2(Scene.Settings.ExposureBias));
        if (!Settings.Exposure && Scene.Settings.bAutoExposure && bLit)
            Still.Exposure *= Meter(Radiance, Size);
        if (!std::isfinite(Still.Exposure) || Still.Exposure < 0)
            Still.Exposure = 1;
        Still.Picture = DevelopAll(Radiance, Fixed, Still.Exposure, bLit);
        Still.Radiance = std::move(Radiance);
        Still.DaylightScale = DaylightScale;
        Still.Rays = Traced.GetRayCount();
        if (Progress)
            *Progress = 1;
        return Still;
    }

private:
    bool IsCancelled() const { return Cancel && *Cancel; }

    int GetBandRows() const { return std::max(PixelsPerBand / Size.width(), FewestBandRows); }

    // Where the paths of a few pixels spread over the picture would read the cache, and the light gathered there.
    bool BuildCache(LightCache& Cache, PathTracer& Tracer) const
    {
        // A grid of places over the picture, each at a random point of its cell.
        const double Pixels = static_cast<double>(Size.width()) * Size.height();
        const double Share =
            std::sqrt(std::clamp(Pixels / PixelsPerCachePlace, FewestCachePlaces, MostCachePlaces) / Pixels);
        const QSize Grid(std::max(static_cast<int>(Size.width() * Share), 1),
                         std::max(static_cast<int>(Size.height() * Share), 1));
        const FVector2f Cell(static_cast<float>(Size.width()) / static_cast<float>(Grid.width()),
                             static_cast<float>(Size.height()) / static_cast<float>(Grid.height()));
        std::vector<std::optional<LightCache::FPlace>> Found(static_cast<std::size_t>(Grid.width()) * Grid.height());
        const float Spread = PixelSpread();
        const HandOver::FLoop Loop;
        tbb::parallel_for(0, Grid.height(), Loop.Wrap([&](int Y) {
            if (IsCancelled())
                return;
            for (int X = 0; X < Grid.width(); ++X) {
                const std::size_t Index = static_cast<std::size_t>(Y) * Grid.width() + X;
                TraceSampler Sampler(static_cast<std::uint32_t>(Index) ^ 0x5BD1E995U, Settings.Seed);
                const FVector2f Pixel = (FVector2f(X, Y) + Sampler.Next2D()) * Cell;
                const FViewRay Ray = Rays(FVector2D(Pixel) / View.DevicePixelRatio);
                Found[Index] = Tracer.FindCachePlace(FVector3f(Ray.Origin), FVector3f(Ray.Direction), Spread,
                                                     Cache.GetCellSize(), Sampler);
            }
        }));
        Loop.Join();
        if (IsCancelled())
            return false;
        std::vector<LightCache::FPlace> Places;
        for (const std::optional<LightCache::FPlace>& Place : Found)
            if (Place)
                Places.push_back(*Place);
        Tracer.WeighLightsAtCache(Places);
        return Cache.Build(
            std::move(Places), CacheGathers,
            [&](const LightCache::FPlace& Place, std::uint32_t Seed, int Sample) {
                TraceSampler Sampler(Seed ^ 0x27D4EB2FU ^ Settings.Seed * 0x9E3779B9U,
                                     static_cast<std::uint32_t>(Sample));
                return Tracer.Gather(Place, Sampler);
            },
            Cancel);
    }

    // The angle that a pixel spans, in radians.
    float PixelSpread() const
    {
        return View.IsPerspective()
                   ? static_cast<float>(2 * std::tan(glm::radians(std::clamp(View.FieldOfView, 1e-3, 179.0)) / 2) /
                                        Size.width())
                   : 0;
    }

    bool TraceBand(FBand& Band, const TraceScene& Traced, const PathTracer& Tracer, bool bLit)
    {
        const int Samples = std::max(Settings.Samples, 1);
        const float Spread = PixelSpread();
        const float Share = bLit && Samples > 1 ? std::clamp(Settings.NoisyShare, 0.0f, MostNoisyShare) : 0;
        // Progress counts samples: those of every pixel, then those spent where the noise is.
        const double TotalRows = Size.height() + std::max(0, (Size.height() - 1) / GetBandRows()) * 2.0 * BandMargin;
        const double AllSamples = TotalRows * Size.width() * Samples * (1 + Share);
        const auto Advance = [&](double Done) {
            if (!Progress)
                return;
            const float Step = static_cast<float>(Done / AllSamples) * TracingShare;
            float Before = *Progress;
            while (!Progress->compare_exchange_weak(Before, std::min(Before + Step, TracingShare)))
                ;
        };
        const tbb::blocked_range2d<int> Tiles(0, Band.Size.height(), TileSize, 0, Band.Size.width(), TileSize);
        const HandOver::FLoop Loop;
        tbb::parallel_for(Tiles, Loop.Wrap([&](const tbb::blocked_range2d<int>& Tile) {
            if (IsCancelled())
                return;
            for (int Y = Tile.rows().begin(); Y < Tile.rows().end(); ++Y)
                for (int X = Tile.cols().begin(); X < Tile.cols().end(); ++X)
                    TracePixel(Band, X, Y, 0, Samples, Spread, Traced, Tracer, bLit);
            Advance(static_cast<double>(Tile.rows().size() * Tile.cols().size()) * Samples);
        }));
        Loop.Join();
        if (IsCancelled())
            return false;

        if (Share > 0) {
            const std::vector<int> More = SpendWhereNoisy(Band, Samples, Share);
            const QSize Blocks = BlocksOf(Band.Size);
            const HandOver::FLoop Again;
            tbb::parallel_for(0, Blocks.width() * Blocks.height(), Again.Wrap([&](int Block) {
                const int Extra = More[static_cast<std::size_t>(Block)];
                if (IsCancelled() || Extra <= 0)
                    return;
                const int Left = Block % Blocks.width() * NoiseBlock;
                const int Top = Block / Blocks.width() * NoiseBlock;
                const int Right = std::min(Left + NoiseBlock, Band.Size.width());
                const int Bottom = std::min(Top + NoiseBlock, Band.Size.height());
                for (int Y = Top; Y < Bottom; ++Y)
                    for (int X = Left; X < Right; ++X)
                        TracePixel(Band, X, Y, Samples, Extra, Spread, Traced, Tracer, bLit);
                Advance(static_cast<double>((Right - Left) * (Bottom - Top)) * Extra);
            }));
            Again.Join();
            if (IsCancelled())
                return false;
        }
        Band.Finish();
        return true;
    }

    static QSize BlocksOf(QSize Size)
    {
        return {(Size.width() + NoiseBlock - 1) / NoiseBlock, (Size.height() + NoiseBlock - 1) / NoiseBlock};
    }

    // How many more samples each block of pixels gets, so that the share of further samples goes where the first
    // ones vary most. The error of the picture, summed over its pixels, is least when each pixel's samples are in
    // proportion to the spread of one sample; every block keeps the samples it has.
    static std::vector<int> SpendWhereNoisy(const FBand& Band, int Samples, float Share)
    {
        const QSize Blocks = BlocksOf(Band.Size);
        std::vector<float> Spread(static_cast<std::size_t>(Blocks.width()) * Blocks.height());
        std::vector<int> Pixels(Spread.size());
        for (int Y = 0; Y < Band.Size.height(); ++Y)
            for (int X = 0; X < Band.Size.width(); ++X) {
                const std::size_t Index = static_cast<std::size_t>(Y) * Band.Size.width() + X;
                if (Band.Paths[Index] < static_cast<std::uint32_t>(Samples))
                    continue;
                const std::size_t Block = static_cast<std::size_t>(Y / NoiseBlock) * Blocks.width() + X / NoiseBlock;
                Spread[Block] += Band.SampleVariance(Index);
                ++Pixels[Block];
            }
        double Total = 0;
        for (std::size_t Block = 0; Block < Spread.size(); ++Block) {
            Spread[Block] = Pixels[Block] > 0 ? std::sqrt(Spread[Block] / static_cast<float>(Pixels[Block])) : 0;
            if (!std::isfinite(Spread[Block]))
                Spread[Block] = 0;
            Total += Pixels[Block];
        }
        const double Budget = Total * Samples * Share;
        const double Most = static_cast<double>(Samples) * MostNoisyShare;
        // Samples per pixel at the scale: in proportion to the spread, but no fewer than there are nor more than
        // the most.
        const auto Spent = [&](double Scale) {
            double Sum = 0;
            for (std::size_t Block = 0; Block < Spread.size(); ++Block)
                Sum += Pixels[Block] * std::clamp(Scale * Spread[Block] - Samples, 0.0, Most);
            return Sum;
        };
        std::vector<int> More(Spread.size());
        const float Largest = *std::ranges::max_element(Spread);
        if (!(Largest > 0) || Budget <= 0)
            return More;
        // The scale at which the samples spent match the budget, found by halving between a scale that spends too
        // little and one that spends enough, or gives every block its most.
        double Low = 0;
        double High = Samples / Largest;
        for (int Round = 0; Round < 64 && Spent(High) < Budget; ++Round) {
            Low = High;
            High *= 2;
        }
        for (int Round = 0; Round < 48; ++Round) {
            const double Middle = (Low + High) / 2;
            (Spent(Middle) < Budget ? Low : High) = Middle;
        }
        for (std::size_t Block = 0; Block < Spread.size(); ++Block)
            More[Block] = static_cast<int>(std::lround(std::clamp(High * Spread[Block] - Samples, 0.0, Most)));
        return More;
    }

    // The samples First to First + Count of a pixel, added to what the band holds. The first of them also say what
    // the pixel shows, for the denoiser.
    void TracePixel(FBand& Band, int X, int Y, int First, int Count, float Spread, const TraceScene& Traced,
                    const PathTracer& Tracer, bool bLit) const
    {
        const std::size_t Index = static_cast<std::size_t>(Y) * Band.Size.width() + X;
        const int Row = Band.Top + Y;
        const std::uint32_t Seed =
            TraceSampler::Hash(static_cast<std::uint32_t>(Row) * 65599U + X + Settings.Seed * 0x9E3779B9U);
        const bool bFirst = First == 0;
        const int Samples = First + Count;
        FVector3f Sum(0);
        float SquaredSum = 0;
        FVector3f IndirectSum(0);
        float IndirectSquaredSum = 0;
        FVector3f Albedo(0);
        FVector3f DiffuseAlbedo(0);
        float Openness = 0;
        FVector3f Normal(0);
        double Depth = 0;
        int Surfaces = 0;
        FVector3f FixedSum(0);
        int FixedCount = 0;
        for (int Sample = First; Sample < Samples; ++Sample) {
            TraceSampler Sampler(Seed, static_cast<std::uint32_t>(Sample));
            const FVector2f Jitter = Samples > 1 ? Sampler.Next2D() : FVector2f(0.5f);
            const FViewRay Ray = Rays(FVector2D(X + Jitter.x, Row + Jitter.y) / View.DevicePixelRatio);
            FPathSample Found;
            if (bLit) {
                Found = Tracer.Trace(FVector3f(Ray.Origin), FVector3f(Ray.Direction), Spread, Sampler);
            } else if (const auto Hit = Traced.Intersect(FVector3f(Ray.Origin), FVector3f(Ray.Direction), Infinity,
                                                         TraceScene::ERay::Drawing, Spread)) {
                Found.Fixed = Hit->Albedo;
            } else {
                Found.Fixed = ToRgb(View.BackgroundColor);
            }
            if (Found.Fixed) {
                FixedSum += *Found.Fixed;
                ++FixedCount;
                continue;
            }
            // What the first surface's glossy lobe reflects of bounced light is kept with the light straight from
            // its sources, whose edges the smoothing keeps.
            const FVector3f Bounced = Found.Indirect - Found.GlossyIndirect;
            const FVector3f Direct = Found.Radiance - Bounced;
            Sum += Direct;
            SquaredSum += Luminance(Direct) * Luminance(Direct);
            IndirectSum += Bounced;
            IndirectSquaredSum += Luminance(Bounced) * Luminance(Bounced);
            if (bFirst && std::isfinite(Found.Depth)) {
                Albedo += Found.Albedo;
                DiffuseAlbedo += Found.DiffuseAlbedo;
                Openness += std::min(Found.FirstBounce / OpenReach, 1.0f);
                Normal += Found.Normal;
                Depth += Found.Depth;
                ++Surfaces;
            }
        }
        Band.Direct[Index] += Sum;
        Band.DirectVariance[Index] += SquaredSum;
        Band.Indirect[Index] += IndirectSum;
        Band.IndirectVariance[Index] += IndirectSquaredSum;
        Band.Paths[Index] += static_cast<std::uint32_t>(Count - FixedCount);
        if (!bFirst)
            return;
        if (FixedCount > 0)
            Band.Fixed[Index] = {FixedSum / static_cast<float>(FixedCount),
                                 static_cast<float>(FixedCount) / static_cast<float>(Count)};
        // Only a pixel that is mostly one surface is smoothed.
        if (2 * Surfaces > Count && Spread > 0) {
            const float Distance = static_cast<float>(Depth / Surfaces);
            const FViewRay Centre = Rays(FVector2D(X + 0.5, Row + 0.5) / View.DevicePixelRatio);
            Band.Guides.Albedo[Index] = Albedo / static_cast<float>(Surfaces);
            Band.DiffuseAlbedo[Index] = DiffuseAlbedo / static_cast<float>(Surfaces);
            Band.Guides.Normal[Index] = Normal / static_cast<float>(Surfaces);
            Band.Guides.Position[Index] = FVector3f(Centre.Origin) + FVector3f(Centre.Direction) * Distance;
            Band.Guides.PixelWidth[Index] = Distance * Spread;
            Band.Guides.Openness[Index] = Openness / static_cast<float>(Surfaces);
        }
    }

    QImage DevelopAll(const std::vector<FVector3f>& Radiance, const std::vector<FVector4f>& Fixed, float Exposure,
                      bool bLit) const
    {
        QImage Picture(Size, QImage::Format_ARGB32);
        if (Picture.isNull())
            return {};
        const HandOver::FLoop Loop;
        tbb::parallel_for(0, Size.height(), Loop.Wrap([&](int Y) {
            auto* Line = reinterpret_cast<FColor*>(Picture.scanLine(Y));
            for (int X = 0; X < Size.width(); ++X) {
                const std::size_t Index = static_cast<std::size_t>(Y) * Size.width() + X;
                const FVector4f& Plain = Fixed[Index];
                FVector3f Stored = bLit ? Develop(Radiance[Index] * Exposure) : FVector3f(0);
                if (Plain.a > 0) {
                    const FVector3f PlainStored(Colors::LinearToSrgb(Math::Saturate(Plain.r)),
                                                Colors::LinearToSrgb(Math::Saturate(Plain.g)),
                                                Colors::LinearToSrgb(Math::Saturate(Plain.b)));
                    Stored = glm::mix(Stored, PlainStored, Plain.a);
                }
                // Noise of one step hides the bands in smooth gradients; a plain colour stays exact.
                const float Noise =
                    (static_cast<float>(TraceSampler::Hash(static_cast<std::uint32_t>(Index)) >> 8) * 0x1p-24f - 0.5f) /
                    255;
                const FVector3f Bytes = glm::round(glm::clamp(Stored + Noise * (1 - Plain.a), 0.0f, 1.0f) * 255.0f);
                Line[X] = {static_cast<std::uint8_t>(Bytes.b), static_cast<std::uint8_t>(Bytes.g),
                           static_cast<std::uint8_t>(Bytes.r), 255};
            }
        }));
        Loop.Join();
        return Picture;
    }

    const FScene& Scene;
    const FSceneView& View;
    const FStillSettings& Settings;
    QSize Size;
    // The rays of the view's pixels.
    FViewRays Rays;
    std::atomic<float>* Progress;
    const std::atomic<bool>* Cancel;
};

} // namespace

FStillSettings FStillSettings::ForQuality(float LightQuality)
{
    // From a quick look at 4 samples to a finished photograph at 64. Every quality follows the light to its end: a
    // white room is as bright at the lowest as at the highest, only grainier.
    const float Quality = std::clamp(std::isfinite(LightQuality) ? LightQuality : 5.0f, 1.0f, 10.0f);
    const int Samples = static_cast<int>(std::round(4 * std::exp2((Quality - 1) * 4 / 9)));
    return {.Samples = Samples};
}

StillTracer::StillTracer(const FScene& Scene, const FSceneView& InView, const FStillSettings& InSettings)
    : Snapshot(Scene.Snapshot()), View(InView), Settings(InSettings)
{
}

StillTracer::~StillTracer()
{
    Cancel();
    if (Worker.joinable())
        Worker.join();
}

void StillTracer::Start()
{
    if (Worker.joinable())
        return;
    Worker = std::thread([this] {
        Result = Trace(Snapshot, View, Settings, &Progress, &bCancelled);
        bFinished = true;
    });
}

std::optional<FStill> StillTracer::TakeResult()
{
    if (!Worker.joinable() && !bFinished)
        Start();
    if (Worker.joinable())
        Worker.join();
    if (bCancelled)
        return std::nullopt;
    return std::move(Result);
}

std::optional<FStill> StillTracer::Trace(const FScene& Snapshot, const FSceneView& View, const FStillSettings& Settings,
                                         std::atomic<float>* Progress, const std::atomic<bool>* Cancel)
{
    std::optional<FStill> Still;
    const auto Run = [&] { Still = StillJob(Snapshot, View, Settings, Progress, Cancel).Run(); };
    if (Settings.Threads > 0)
        tbb::task_arena(Settings.Threads).execute(Run);
    else
        Run();
    return Still;
}
