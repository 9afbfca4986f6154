#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Reflection.h"
#include "Platform/Core/Transform.h"
#include "Platform/Scene/TextureRenderTarget2D.h"
#include "Plugins/PanoramicCaptureExtend/MediaEncoder.h"

#include <QImage>
#include <QSize>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SceneRenderer;
struct FSceneView;
class UWorld;

// A pose of the camera at a time of the recording, in seconds.
struct FVideoTimelineKeys {
    float time = 0;
    FVector location{0};
    FRotator rotation;
};
BOOST_DESCRIBE_STRUCT(FVideoTimelineKeys, (), (time, location, rotation))

// Hears what a capture makes.
class IVideoCaptureListener {
public:
    virtual ~IVideoCaptureListener() = default;
    virtual void OnMediaSample(const FMediaPacket& Packet) = 0;
    virtual void OnPathFinished() = 0;
    virtual void OnCaptureStarted() = 0;
};

// Films the world along a path of keys, or from the player's camera. Every tick draws exactly one frame off screen
// and advances the path and the video clock by one over the frame rate, so a slow machine makes the same film. Video
// is H.264 and the sound track is silence; the packets go to the listeners.
class UVideoCapture : public UObject {
public:
    // Draws the picture of a frame; by default the world's scene without overlays.
    using FFrameSource = std::function<QImage(const FVector& Location, const FRotator& Rotation, QSize Size)>;

    explicit UVideoCapture(UWorld* InWorld = nullptr);
    ~UVideoCapture() override;

    FVector mEyeLocation{0};
    FRotator mEyeRotation;
    bool bTrackPawn = true;

    void SetTrackPawn(bool InbTrackPawn) { bTrackPawn = InbTrackPawn; }
    // The last frame drawn, as the engine's render target; null before the first.
    UTextureRenderTarget2D* TestPreView() const;
    void UpdateKFrames(const std::vector<FVideoTimelineKeys>& KFrames);
    void UpdateNewEye(const FVector& location, const FRotator& rotator);

    // Reads the media settings, opens the encoders and rebuilds the path from the queued keys. False, with a log,
    // for a size or rate that is not positive or encoders that cannot be opened.
    bool StartCapture();
    void StopCapture();
    bool IsActive() const { return bActive; }
    // Shuts both encoders down; the next start makes new ones.
    void DestroyEncoders();

    // The stream settings of the encoders of the last start.
    const FMediaStreamSettings& GetStreamSettings() const { return StreamSettings; }
    // The time the next frame will get.
    std::int64_t GetVideoClock() const;
    // The next frame starts a group of pictures.
    void ForceKeyFrame() { bForceKeyFrame = true; }
    // Frames are encoded on a thread of their own while the next is drawn, and their packets reach the listeners on
    // the game thread at the next tick. This waits for the frames drawn so far and hands out their packets now.
    void Flush();

    // Listeners are kept and called under this lock, which may be taken again by the same thread.
    std::recursive_mutex& GetListenerLock() { return ListenerLock; }
    void AddListener(IVideoCaptureListener* Listener);
    void RemoveListener(IVideoCaptureListener* Listener);
    bool HasListeners();

    void SetFrameSource(FFrameSource Source) { FrameSource = std::move(Source); }
    // One frame; called by the core ticker.
    void Tick(float DeltaSeconds);

private:
    struct FSegment {
        FVideoTimelineKeys Start;
        FVideoTimelineKeys End;
        float Elapsed = 0;
    };

    // Rounded to the nearest tick, as the encoder rounds.
    std::int64_t FrameTime(std::int64_t Frame) const;
    FSceneView EyeView(const FVector& Location, const FRotator& Rotation, QSize Size) const;
    QImage DrawFrame(const FVector& Location, const FRotator& Rotation, QSize Size);
    // One slice of the renderer's lighting a tick, so that the first frame of the film costs no more than the next
    // ones; true when the renderer is ready.
    bool WarmUp();
    void AdvancePath(float Step);
    // Drains the encoders on their own thread, so that the window goes on drawing meanwhile.
    void FinishPath();
    bool IsEncoderIdle();
    void EndPath();
    void Broadcast(const std::function<void(IVideoCaptureListener&)>& Call);
    void Encode(std::function<void()> Job);
    void EncodeLoop();
    // The packets that the encoder has made, to the listeners.
    void Deliver();

    WeakObject<UWorld> World;
    MediaEncoder Encoder;
    FMediaStreamSettings StreamSettings;
    std::unique_ptr<SceneRenderer> Renderer;
    FFrameSource FrameSource;
    QImage LastFrame;
    std::unique_ptr<UTextureRenderTarget2D> Preview = std::make_unique<UTextureRenderTarget2D>();
    std::deque<FVideoTimelineKeys> KeyQueue;
    std::optional<FSegment> Segment;
    std::int64_t FrameCount = 0;
    int WarmUpTicks = 0;
    std::optional<double> CapBeforeStart;
    bool bCapturing = false;
    bool bPathPlays = false;
    bool bWarmedUp = false;
    bool bActive = false;
    // The path has ended and the encoders are handing out their last packets; the listeners hear OnPathFinished at
    // the first tick after that.
    bool bFinishing = false;
    bool bForceKeyFrame = false;
    std::recursive_mutex ListenerLock;
    std::vector<IVideoCaptureListener*> Listeners;

    std::mutex EncodeLock;
    std::condition_variable EncodeChanged;
    std::deque<std::function<void()>> EncodeJobs;
    bool bEncoding = false;
    bool bEncodeQuit = false;
    std::mutex MadeLock;
    std::vector<FMediaPacket> Made;
    std::thread EncodeThread;
    DelegateHandle TickHandle{};
};
