#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

#include <QImage>

#include <atomic>
#include <optional>
#include <thread>

// How much work a traced picture gets.
struct FStillSettings {
    // Paths through each pixel.
    int Samples = 16;
    // Of the samples, a further share, spent where the first ones vary most: on the blocks of pixels whose noise
    // would show the most. The picture then converges to the same light.
    float NoisyShare = 0.5f;
    // Surfaces that a path may bounce off beyond the first. Beyond the second, Russian roulette ends each path by
    // what it still carries, so a path follows the light to its end and the bound is only a safeguard; fewer bounces
    // leave out the light that comes by more.
    int Bounces = 64;
    bool bDenoise = true;
    // The light of the later bounces is gathered once into a cache that every path reads. Without it each path
    // follows every bounce and no bright sample is cut: the picture converges, only far more slowly, to the light as
    // it is, which is what a picture with the cache is measured against.
    bool bLightCache = true;
    // Another seed gives another, independent picture of the same view.
    std::uint32_t Seed = 0;
    // Several pictures that belong together, such as the faces of a panorama, share one. Without it each picture
    // takes the scene's own: fixed, or metered on the picture.
    std::optional<float> Exposure;
    // The same for the eye's adaptation to daylight: each view of a place would measure it over what it shows.
    std::optional<float> DaylightScale;
    // Worker threads; 0 uses all of them.
    int Threads = 0;

    // For the light quality of the render settings, 1 to 10.
    static FStillSettings ForQuality(float LightQuality);
};

// A finished picture.
struct FStill {
    // In the view's device size, Format_ARGB32 with alpha 255: what the viewport would show, with light that has
    // been followed through every bounce.
    QImage Picture;
    // Linear radiance before exposure, row by row from the top.
    std::vector<FVector3f> Radiance;
    float Exposure = 1;
    // The factor on daylight by which the eye adapted to the room, which the radiance includes.
    float DaylightScale = 1;
    // Cast to make it.
    std::uint64_t Rays = 0;
};

// Traces a still of a scene on worker threads, from a snapshot, so that the scene may change meanwhile. Overlays,
// gizmos and the selection outline are not part of a scene's meshes and so never show.
class StillTracer {
public:
    // On the game thread: takes the snapshot.
    StillTracer(const FScene& Scene, const FSceneView& InView, const FStillSettings& InSettings);
    // Abandons a picture that is not finished.
    ~StillTracer();
    StillTracer(const StillTracer&) = delete;
    StillTracer& operator=(const StillTracer&) = delete;

    void Start();
    // 0 to 1.
    float GetProgress() const { return Progress; }
    bool IsFinished() const { return bFinished; }
    void Cancel() { bCancelled = true; }
    // Waits for the picture. Nothing after Cancel, for a view without size or too large for memory.
    std::optional<FStill> TakeResult();

    // The whole picture, on this thread.
    static std::optional<FStill> Trace(const FScene& Snapshot, const FSceneView& View, const FStillSettings& Settings,
                                       std::atomic<float>* Progress = nullptr,
                                       const std::atomic<bool>* Cancel = nullptr);

private:
    FScene Snapshot;
    FSceneView View;
    FStillSettings Settings;
    std::atomic<float> Progress = 0;
    std::atomic<bool> bCancelled = false;
    std::atomic<bool> bFinished = false;
    std::optional<FStill> Result;
    std::thread Worker;
};
