#pragma once

#include "Platform/Trace/LightCache.h"
#include "Platform/Trace/TraceSampler.h"
#include "Platform/Trace/TraceScene.h"

#include <span>

// The light that comes from beyond the scene: the sun, the sky and the ground.
struct FTraceEnvironment {
    // The way towards the sun, and the cosine of the sun's half angle.
    FVector3f ToSun{0, 0, 1};
    float SunCosine = 1;
    // Radiance of the sun's disk; zero without a sun.
    FVector3f SunRadiance{0};
    float SunSpecular = 1;

    // The sky as it lights the scene, on average over a level surface.
    FVector3f SkyLight{0};
    // The sky as the eye sees it: its tint, and its panorama if there is one.
    FVector3f SeenSkyTint{1};
    const TraceTexture* Panorama = nullptr;

    bool bGround = true;
    float GroundHeight = 0;
    FVector3f GroundAlbedo{0};

    // The same radiance from every direction, with no ground: for checking that light is neither made nor lost.
    bool bUniform = false;

    // Daylight is scaled by DaylightScale, as the eye adapts to a room.
    static FTraceEnvironment Of(const FScene& Scene, const TraceScene& Traced, float DaylightScale);
    static FTraceEnvironment Uniform(const FVector3f& Radiance);

    // For rays that have bounced, and so without the sun's disk.
    FVector3f GetSkyLight(const FVector3f& Direction) const;
    FVector3f GetSeenSky(const FVector3f& Direction) const;
};

// What one path from the eye found: its light, and for the denoiser the first surface that is not a mirror.
struct FPathSample {
    FVector3f Radiance{0};
    // Of the radiance, what came by more than one bounce: the noisiest part.
    FVector3f Indirect{0};
    // Of that, what the first surface's glossy lobe reflected: an image of what lies the mirror's way, as sharp as the
    // surface is smooth, where what its diffuse lobe reflects is smooth.
    FVector3f GlossyIndirect{0};
    FVector3f Albedo{1};
    // Of the albedo, the diffuse lobe's, by which what that lobe reflects of bounced light is smoothed.
    FVector3f DiffuseAlbedo{1};
    FVector3f Normal{0};
    // Along the ray from the eye; infinite where it met no surface.
    float Depth = std::numeric_limits<float>::infinity();
    // How far the path went from its first surface to the next; infinite where it met none.
    float FirstBounce = std::numeric_limits<float>::infinity();
    // In a drawing, the colour of the surface as it is, untouched by exposure.
    std::optional<FVector3f> Fixed;
};

struct FPathSettings {
    // Surfaces that a path may bounce off, beyond the first it meets; beyond the second, Russian roulette ends it by
    // what it still carries.
    int Bounces = 64;
    // Indirect light of one sample above this radiance is cut, so that rare bright paths leave no speckle.
    float Brightest = 96;
    // Lamps and glowing surfaces give their light; without them a path finds daylight alone.
    bool bLamps = true;
};

// Follows paths of light backwards from the eye, with samples of the sun, lamps and windows at every surface, each
// weighed against the surface's own choice of direction.
class PathTracer {
public:
    // The tracer reads the scene, which outlives it, and keeps its own copy of the environment, which may go at once.
    PathTracer(const TraceScene& InScene, const FTraceEnvironment& InEnvironment, FPathSettings InSettings);
    // A scene that would go before the tracer is refused.
    PathTracer(TraceScene&&, const FTraceEnvironment&, FPathSettings) = delete;

    // Spread is the angle that a pixel spans, in radians.
    FPathSample Trace(FVector3f Origin, FVector3f Direction, float Spread, TraceSampler& Sampler) const;

    // Paths read the light of their later bounces from the cache where it has it; the cache is the caller's and
    // outlives its use.
    void SetCache(const LightCache* InCache) { Cache = InCache; }
    // Where a path from the eye would read a cache of the cell size: the cache is gathered at such places.
    std::optional<LightCache::FPlace> FindCachePlace(FVector3f Origin, FVector3f Direction, float Spread,
                                                     float CellSize, TraceSampler& Sampler) const;
    // The light that a white matte surface at the place reflects of what reaches it by bouncing, by one path that
    // follows it as the second surface of a path from the eye: what the cache holds.
    FVector3f Gather(const LightCache::FPlace& Place, TraceSampler& Sampler) const;
    // The light that comes to a place from one direction, by every bounce, as it lights whatever is there: without
    // the sun's disk, which lights a place by the surfaces that it meets.
    FVector3f LightFrom(FVector3f Place, FVector3f Direction, TraceSampler& Sampler) const;
    // Sets how often each kind of light is sampled where paths read the cache, by how much of the light at those
    // places it brings: once the places are found, and before the cache is gathered.
    void WeighLightsAtCache(std::span<const LightCache::FPlace> Places);

private:
    struct FVertex;
    struct FLobes;
    struct FPath;

    // How often each kind of light is sampled at a surface: the sun, the lamps, the windows.
    struct FLightChances {
        float Sun = 1;
        float Lamp = 1;
        float Window = 1;
    };

    // How often each window is sampled from a surface, by how large it looks from there.
    void WeighWindows(FVertex& Vertex) const;
    // One surface or the sky that the path meets; false where the path ends.
    bool Step(FPath& Path, TraceSampler& Sampler) const;
    void Miss(FPath& Path) const;
    FSurfacePoint Ground(FPath& Path, float Distance) const;
    // Reflected off a pane or through it, or nothing where the pane shows its own colour as a surface.
    std::optional<bool> PassGlass(FPath& Path, const FSurfacePoint& Point, TraceSampler& Sampler) const;
    // Off a pane as off a mirror.
    void Reflect(FPath& Path, const FSurfacePoint& Point) const;
    // The light sampled at a surface, and the way on; Distance is how far the path came from its last bounce.
    bool Bounce(FPath& Path, FVertex& Vertex, TraceSampler& Sampler, float Distance) const;

    // At the first surface every kind of light gets a sample, for clean direct light, and where a path reads the
    // cache each kind by itself as often as its chance; elsewhere one kind, chosen by the chances, which halves the
    // rays of the bounced light.
    FVector3f SampleLights(const FVertex& Vertex, TraceSampler& Sampler, const FLightChances* Each) const;
    FVector3f SampleSun(const FVertex& Vertex, TraceSampler& Sampler, float Chance) const;
    FVector3f SampleLamp(const FVertex& Vertex, TraceSampler& Sampler, float Chance) const;
    FVector3f SampleWindows(const FVertex& Vertex, TraceSampler& Sampler, float Chance) const;
    // On the ground: the sky over all of it.
    FVector3f SampleOpenSky(const FVertex& Vertex, FVector2f U, float Chance) const;
    // The light of a lamp that a ray meets before Length, or beyond it when the surface there glows, weighed against
    // lamp sampling at From, where the ray left its last surface.
    std::pair<FVector3f, std::optional<std::size_t>> LampsMet(const FVector3f& From, const FVector3f& Origin,
                                                              const FVector3f& Direction, float Length, bool bPastGlow,
                                                              float BsdfPdf, float LampChance) const;
    // Of choosing each lamp at the point, and their sum.
    float LampWeights(const FVector3f& Point, std::vector<float>& Weights) const;
    // The radiance of a lamp's sphere as seen from a point.
    FVector3f LampRadiance(std::size_t Lamp, const FVector3f& Point) const;

    const TraceScene& Scene;
    // Its panorama is the scene's.
    FTraceEnvironment Environment;
    FPathSettings Settings;
    // Each kind of light, every time.
    static const FLightChances Every;
    FLightChances OneOf;
    FLightChances AtCache;
    const WindowSampler& Windows;
    // The lamps' beams, a list for each of their numbers, so that the light of several lamps at a point is worked
    // out at once; and the luminance of their strength, by which lamps are chosen.
    struct FLampTable {
        std::vector<float> X, Y, Z, AxisX, AxisY, AxisZ, ReachSquared, ConeScale, ConeOffset, Flat, RadiusSquared;
        std::vector<float> Luminance;
    };
    FLampTable LampTable;
    const LightCache* Cache = nullptr;
};
