#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"
#include "Platform/Scene/TextureRenderTarget2D.h"
#include "Platform/Trace/StillTracer.h"
#include "Plugins/PanoramicCaptureExtend/CaptureTypes.h"

#include <QImage>

class UWorld;

// An off-screen camera. It lets a number of frames pass, as the viewport's picture settles, and then makes one
// traced picture of the world from its own place, off the game thread, announces it, and reads it back or saves it.
// The trace waits while the scene is still loading what it is to show.
// Warm-up frames draw nothing: the traced picture is final. It ticks every frame by itself.
class UCaptureRenderTarget : public UObject {
public:
    static constexpr int WarmupFrameCount = 30;

    // In the running world, for scripts.
    UCaptureRenderTarget();
    explicit UCaptureRenderTarget(UWorld* InWorld);
    ~UCaptureRenderTarget() override;

    // An image file was written.
    MulticastDelegate<QString> OnSaveToDiskFinished_BP;
    // The picture is ready.
    MulticastDelegate<UCaptureRenderTarget*> OnCaptureFinished;
    MulticastDelegate<UCaptureRenderTarget*> OnFrameCaptured;
    MulticastDelegate<UCaptureRenderTarget*> OnWarmupFinished;
    // Before OnSaveToDiskFinished_BP.
    MulticastDelegate<QString> OnSaveToDiskFinished;
    // The picture could not be encoded or written; a file that was there is as it was.
    MulticastDelegate<QString> OnSaveToDiskFailed;

    // Makes the picture's target, of Size, and warms up. FOV is horizontal, in degrees; ScenePercentage (25 to 200)
    // is the resolution at which the scene is traced before it is scaled to Size. bInAsync lets one frame pass per
    // tick, else all at once.
    void Initilize(const FIntPoint& Size, const FVector& Location, const FRotator& Rotator, float FOV,
                   float ScenePercentage, bool bInTile, bool bInAsync);
    bool IsInitilized() const { return State != ECaptureState::Initilize; }
    // Another picture after PreCaptureFrameNum frames, without warming up again.
    void Capture(std::uint8_t PreCaptureFrameNum);
    void CaptureFromLocationAndRotation(const FVector& Location, const FRotator& Rotator,
                                        std::uint8_t PreCaptureFrameNum);
    void ResizeRenderTarget(const FIntPoint& Size);
    void SetScreenPercentage(float ScreenPercentage) { Percentage = ScreenPercentage; }
    // Pictures the world as paused; a traced still looks the same either way, and the capture goes on.
    void SetWorldPause(bool bNewPause) { bWorldPaused = bNewPause; }
    // The picture as it is now, shared; null before Initilize.
    UTextureRenderTarget2D* GetRTT2D() const;
    // The picture as it is now, in Size: B, G, R, A with alpha 255, rows from the top; empty without a picture.
    std::vector<FColor> ReadPixels() const;
    // An empty path writes a file with the date and time in its name in the project folder.
    void SaveToDisk(const QString& Path, ECaptureCubeFace CubeFace, EImageFormatEx ImageFormat, int Quility);
    // Reads the picture now and encodes and writes it on a worker thread.
    void SaveToDiskAsync(const QString& Path, ECaptureCubeFace CubeFace, EImageFormatEx ImageFormat, int Quility);

    // Samples and bounces of the traced picture; by default those of the scene's light quality.
    void SetTraceSettings(std::optional<FStillSettings> Settings) { TraceSettings = Settings; }
    ECaptureState GetState() const { return State; }
    // The exposure that the last picture was developed with; nothing before one was traced.
    std::optional<float> GetExposure() const { return Exposure; }
    // And the eye's adaptation to daylight.
    std::optional<float> GetDaylightScale() const { return DaylightScale; }
    // False once the world has gone; such a capture never finishes.
    bool HasWorld() const { return World; }
    FIntPoint GetSize() const { return {Picture.width(), Picture.height()}; }
    // Of the picture being traced, 0 to 1.
    float GetProgress() const { return Tracer ? Tracer->GetProgress() : 0; }
    // Reversed depth, for row vectors; see BuildProjection.
    const glm::dmat4& GetProjection() const { return Projection; }

    // One frame; called by the core ticker.
    void Tick(float DeltaSeconds);

private:
    void SetState(ECaptureState NewState);
    void RenderFrame();
    void FrameStep();
    void BuildProjection();
    QString DefaultPath(EImageFormatEx Format) const;
    std::optional<std::pair<QString, std::vector<FColor>>> PrepareSave(const QString& Path,
                                                                       EImageFormatEx Format) const;

    WeakObject<UWorld> World;
    glm::dmat4 Projection{1};
    FVector Location{0};
    FRotator Rotation;
    float FieldOfView = 90;
    float Percentage = 100;
    bool bWorldPaused = false;
    bool bInTile = false;
    bool bInAsync = true;
    bool bWarmupIssued = false;
    bool bFramesIssued = false;
    // Only while there is a picture; the traced picture is scaled into it.
    QImage Picture;
    // Picture, handed out as the engine's render target.
    std::unique_ptr<UTextureRenderTarget2D> mRTT2D = std::make_unique<UTextureRenderTarget2D>();
    bool bDrawn = false;
    ECaptureState State = ECaptureState::Initilize;
    std::uint8_t WarmupFrames = 2;
    std::uint8_t FrameCounter = 0;
    std::optional<FStillSettings> TraceSettings;
    std::optional<float> Exposure;
    std::optional<float> DaylightScale;
    std::unique_ptr<StillTracer> Tracer;
    DelegateHandle TickHandle{};
};
