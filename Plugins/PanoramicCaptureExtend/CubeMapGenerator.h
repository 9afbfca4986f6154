#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Trace/StillTracer.h"
#include "Plugins/PanoramicCaptureExtend/CompareRotations.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaTypes.h"

#include <deque>
#include <memory>
#include <optional>

class UCaptureRenderTarget;
class UWorld;
struct FCubeMapImages;

// Captures one viewpoint, a cut, as a cube map: the six faces, then three compare passes of the four side faces with
// the rig turned, each made into a sphere, whose views feather the seams of the six faces. Reports each state and
// the end. Its capturers are kept from cut to cut, so only their first face waits for the warm-up. All the pictures
// of a cut share the exposure of its first face. Runs on the game thread; the spheres and the blending are made on
// a worker, and their results come back on a later frame.
class UCubeMapGenerator : public UObject {
public:
    // In the running world, for scripts.
    UCubeMapGenerator();
    explicit UCubeMapGenerator(UWorld* InWorld);
    ~UCubeMapGenerator() override;

    // On every change of state: the text and the share of the whole cut, 0.11 to 1.
    MulticastDelegate<UCubeMapGenerator*, QString, float> OnCubeMapProgressing;
    // Once per cut, after the state Finishlly.
    MulticastDelegate<UCubeMapGenerator*> OnCubeMapFinished;

    // A parallel number below 1 is taken as 1, and a field of view below 90 as 90.
    void Initilize(const FVector& Location, const FRotator& Rotator, int faceSize, float fov, bool bImmdeiaCut,
                   int ParallelNum, int id, int warmupFPS);
    void CaptureCut(const FVector& Location, const FRotator& Rotator, int id);
    // Drops the cut under way and its capturers; nothing more is raised for it.
    void Stop();

    // Samples and bounces of the pictures; by default those of the scene's light quality.
    void SetTraceSettings(std::optional<FStillSettings> Settings) { TraceSettings = Settings; }

    ECubeMapGenerationState GetState() const { return State; }
    // The finished faces of the last cut, until the next one starts.
    std::shared_ptr<const FCubeMapImages> GetImages() const { return Images; }
    // Of the cut, 0 to 1: the share of its state, and within a capturing state the faces done and being traced.
    float GetCutProgress() const;

    static QString StateText(ECubeMapGenerationState State);
    static float StateFraction(ECubeMapGenerationState State);
    // The side of the square that is drawn for a face, so that its centre covers 90 degrees.
    static int GetCaptureSize(int FaceSize, float Fov);

    int mId = 0;
    FRotator mRotator;
    FVector mLocation{0};
    float mFov = 95;
    int mFaceSize = 720;
    int mWarmupFPS = 0;
    std::vector<FCubeFaceInfo> mFaceInfos;

private:
    struct FCapturer {
        std::unique_ptr<UCaptureRenderTarget> Target;
        ECubeFaceEx Face = ECubeFaceEx::CubeFace_MAX;
    };

    void SetState(ECubeMapGenerationState NewState);
    void DispatchFaces(const FRowRotation& Base);
    FRowRotation CurrentBase() const;
    void OnFaceCaptured(UCaptureRenderTarget* Target);
    void StoreFace(FCapturer& Capturer, bool bCompare);
    void StartComparePass(int Pass);
    void GenerateSphere(int Pass);
    void Blend();
    FStillSettings SettingsForFace() const;

    WeakObject<UWorld> World;
    std::vector<FCapturer> mCapturter;
    std::deque<ECubeFaceEx> FaceQueue;
    std::shared_ptr<FCubeMapImages> Images;
    QString ProgressText;
    int FaceCounter = 0;
    int ComparePass = -1;
    ECubeMapGenerationState State = ECubeMapGenerationState::Initilize;
    std::optional<FStillSettings> TraceSettings;
    // Of the cut's first face; every other picture of the cut takes it.
    std::optional<float> CutExposure;
    std::optional<float> CutDaylightScale;
    // Work that comes back from a worker for another cut, or after Stop, is dropped.
    int Run = 0;
};
