#include "Plugins/PanoramicCaptureExtend/VideoCapture.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"

#include <QCoreApplication>
#include <QDebug>

#include <glm/gtc/quaternion.hpp>

namespace {

ConsoleVariable* FrameRateCap()
{
    return Console::FindVariable("t.MaxFPS");
}

// The lighting of a large scene is ready in well under this; a renderer that never settles holds the film no longer.
constexpr int MostWarmUpTicks = 240;

} // namespace

UVideoCapture::UVideoCapture(UWorld* InWorld)
    : World(InWorld), EncodeThread([this] { EncodeLoop(); }), TickHandle(CoreTicker().Add(this, &UVideoCapture::Tick))
{
}

UVideoCapture::~UVideoCapture()
{
    CoreTicker().Remove(TickHandle);
    StopCapture();
    {
        const std::scoped_lock Lock(EncodeLock);
        bEncodeQuit = true;
    }
    EncodeChanged.notify_all();
    EncodeThread.join();
}

void UVideoCapture::Encode(std::function<void()> Job)
{
    {
        const std::scoped_lock Lock(EncodeLock);
        EncodeJobs.push_back(std::move(Job));
    }
    EncodeChanged.notify_all();
}

void UVideoCapture::EncodeLoop()
{
    std::unique_lock Lock(EncodeLock);
    while (true) {
        EncodeChanged.wait(Lock, [this] { return bEncodeQuit || !EncodeJobs.empty(); });
        if (EncodeJobs.empty())
            return;
        std::function<void()> Job = std::move(EncodeJobs.front());
        EncodeJobs.pop_front();
        bEncoding = true;
        Lock.unlock();
        Job();
        Lock.lock();
        bEncoding = false;
        EncodeChanged.notify_all();
    }
}

void UVideoCapture::Flush()
{
    {
        std::unique_lock Lock(EncodeLock);
        EncodeChanged.wait(Lock, [this] { return EncodeJobs.empty() && !bEncoding; });
    }
    Deliver();
}

void UVideoCapture::Deliver()
{
    std::vector<FMediaPacket> Packets;
    {
        const std::scoped_lock Lock(MadeLock);
        Packets = std::exchange(Made, {});
    }
    for (const FMediaPacket& Packet : Packets)
        Broadcast([&](IVideoCaptureListener& Listener) { Listener.OnMediaSample(Packet); });
}

UTextureRenderTarget2D* UVideoCapture::TestPreView() const
{
    if (LastFrame.isNull())
        return nullptr;
    Preview->SetImage(LastFrame);
    return Preview.get();
}

void UVideoCapture::UpdateKFrames(const std::vector<FVideoTimelineKeys>& KFrames)
{
    KeyQueue.assign(KFrames.begin(), KFrames.end());
}

void UVideoCapture::UpdateNewEye(const FVector& location, const FRotator& rotator)
{
    mEyeLocation = location;
    mEyeRotation = rotator;
}

bool UVideoCapture::StartCapture()
{
    if (bCapturing)
        StopCapture();
    DestroyEncoders();
    {
        const std::scoped_lock Lock(MadeLock);
        Made.clear();
    }

    const UMediaUserSettings& Settings = GetMediaUserSettings();
    const FIntPoint Size = Settings.GetRecordingSize(QCoreApplication::arguments());
    if (Size.x <= 0 || Size.y <= 0 || Settings.FrameRate <= 0) {
        qWarning().noquote() << "Video: the quality" << Settings.QualityType << "at" << Settings.FrameRate
                             << "frames a second gives no video size.";
        return false;
    }
    const MediaEncoder::FPacketSink Sink = [this](FMediaPacket&& Packet) {
        const std::scoped_lock Lock(MadeLock);
        Made.push_back(std::move(Packet));
    };
    if (!Encoder.Open(Size.x, Size.y, Settings.FrameRate, static_cast<int>(Settings.BitRate), Sink))
        return false;
    StreamSettings = Encoder.GetSettings();

    if (ConsoleVariable* Cap = FrameRateCap()) {
        CapBeforeStart = Cap->GetNumber();
        Cap->Set(Settings.FrameRate);
    }
    // Every start plays its own path from its beginning, on a clock of its own.
    FrameCount = 0;
    WarmUpTicks = 0;
    Segment.reset();
    if (KeyQueue.size() >= 2) {
        FSegment First{KeyQueue[0], KeyQueue[1]};
        KeyQueue.pop_front();
        KeyQueue.pop_front();
        Segment = First;
    } else if (KeyQueue.size() == 1) {
        Segment = FSegment{KeyQueue.front(), KeyQueue.front()};
        KeyQueue.clear();
    }
    // A path plays only when keys are queued beyond its first segment, so a single key (which the recorder has
    // doubled) holds its pose until the recording is stopped.
    bPathPlays = Segment && !KeyQueue.empty();
    if (Segment && Segment->Start.time == 0)
        UpdateNewEye(Segment->Start.location, Segment->Start.rotation);
    bCapturing = true;
    bWarmedUp = false;
    bActive = false;
    bFinishing = false;
    bForceKeyFrame = false;
    return true;
}

void UVideoCapture::StopCapture()
{
    if (bCapturing && CapBeforeStart) {
        if (ConsoleVariable* Cap = FrameRateCap())
            Cap->Set(*CapBeforeStart);
    }
    CapBeforeStart.reset();
    bCapturing = false;
    bWarmedUp = false;
    bActive = false;
    bFinishing = false;
    FrameCount = 0;
}

void UVideoCapture::DestroyEncoders()
{
    {
        std::unique_lock Lock(EncodeLock);
        EncodeChanged.wait(Lock, [this] { return EncodeJobs.empty() && !bEncoding; });
    }
    Encoder.Close();
}

std::int64_t UVideoCapture::FrameTime(std::int64_t Frame) const
{
    const std::int64_t Rate = std::max(1, StreamSettings.FrameRate);
    return (Frame * MediaTicksPerSecond * 2 + Rate) / (Rate * 2);
}

std::int64_t UVideoCapture::GetVideoClock() const
{
    return FrameTime(FrameCount);
}

void UVideoCapture::AddListener(IVideoCaptureListener* Listener)
{
    const std::scoped_lock Lock(ListenerLock);
    if (std::ranges::find(Listeners, Listener) == Listeners.end())
        Listeners.push_back(Listener);
}

void UVideoCapture::RemoveListener(IVideoCaptureListener* Listener)
{
    const std::scoped_lock Lock(ListenerLock);
    std::erase(Listeners, Listener);
}

bool UVideoCapture::HasListeners()
{
    const std::scoped_lock Lock(ListenerLock);
    return !Listeners.empty();
}

void UVideoCapture::Broadcast(const std::function<void(IVideoCaptureListener&)>& Call)
{
    const std::scoped_lock Lock(ListenerLock);
    const std::vector<IVideoCaptureListener*> Copy = Listeners;
    for (IVideoCaptureListener* Listener : Copy)
        Call(*Listener);
}

FSceneView UVideoCapture::EyeView(const FVector& Location, const FRotator& Rotation, QSize Size) const
{
    FSceneView View;
    View.Location = Location;
    View.Rotation = Rotation;
    View.FieldOfView = 90;
    View.Size = Size;
    return View;
}

QImage UVideoCapture::DrawFrame(const FVector& Location, const FRotator& Rotation, QSize Size)
{
    if (FrameSource)
        return FrameSource(Location, Rotation, Size);
    if (!World)
        return {};
    if (!Renderer)
        Renderer = std::make_unique<SceneRenderer>();
    return Renderer->Render(World->GetScene().WithoutHelpers(), EyeView(Location, Rotation, Size), {});
}

bool UVideoCapture::WarmUp()
{
    if (FrameSource || !World)
        return true;
    if (WarmUpTicks++ == 0) {
        if (!Renderer)
            Renderer = std::make_unique<SceneRenderer>();
        // No quick picture: the film shows only finished ones, and the first would cost this tick a whole frame.
        Renderer->Load(World->GetScene().WithoutHelpers(),
                       EyeView(mEyeLocation, mEyeRotation, QSize(StreamSettings.Width, StreamSettings.Height)));
        return false;
    }
    if (Renderer->IsSettled() || !Renderer->GetError().isEmpty() || WarmUpTicks > MostWarmUpTicks)
        return true;
    Renderer->Refine();
    return false;
}

void UVideoCapture::AdvancePath(float Step)
{
    if (!Segment)
        return;
    Segment->Elapsed += Step;
    const float Length = Segment->End.time - Segment->Start.time;
    if (Length <= 0)
        return;
    const float Alpha = std::clamp(Segment->Elapsed / Length, 0.0f, 1.0f);
    if (Alpha < 1e-5f) {
        UpdateNewEye(Segment->Start.location, Segment->Start.rotation);
    } else if (Alpha > 1 - 1e-5f) {
        UpdateNewEye(Segment->End.location, Segment->End.rotation);
    } else {
        const FQuat Rotation =
            glm::slerp(Segment->Start.rotation.Quaternion(), Segment->End.rotation.Quaternion(), double(Alpha));
        UpdateNewEye(glm::mix(Segment->Start.location, Segment->End.location, double(Alpha)),
                     FRotator::FromQuat(Rotation));
    }
}

void UVideoCapture::FinishPath()
{
    bActive = false;
    bFinishing = true;
    Encode([this] { Encoder.Drain(); });
}

bool UVideoCapture::IsEncoderIdle()
{
    const std::scoped_lock Lock(EncodeLock);
    return EncodeJobs.empty() && !bEncoding;
}

void UVideoCapture::EndPath()
{
    bFinishing = false;
    Deliver();
    std::vector<IVideoCaptureListener*> Finished;
    {
        const std::scoped_lock Lock(ListenerLock);
        Finished = std::exchange(Listeners, {});
    }
    for (auto It = Finished.rbegin(); It != Finished.rend(); ++It)
        (*It)->OnPathFinished();
}

void UVideoCapture::Tick(float)
{
    Deliver();
    if (!bCapturing)
        return;
    if (bFinishing) {
        if (IsEncoderIdle())
            EndPath();
        return;
    }
    // The first ticks let the picture settle; frames flow from the next.
    if (!bWarmedUp) {
        if (!WarmUp())
            return;
        bWarmedUp = true;
        bActive = true;
        Broadcast([](IVideoCaptureListener& Listener) { Listener.OnCaptureStarted(); });
        return;
    }
    if (!bActive)
        return;
    if (bTrackPawn && World) {
        if (const APlayerController* Controller = World->GetFirstPlayerController()) {
            const FSceneView Pawn = Controller->GetSceneView();
            UpdateNewEye(Pawn.Location, Pawn.Rotation);
        }
    }
    const QSize Size(StreamSettings.Width, StreamSettings.Height);
    QImage Frame = DrawFrame(mEyeLocation, mEyeRotation, Size);
    // The renderer's pictures are in the encoder's byte order already (blue, green, red, opaque): no copy for them.
    if (Frame.format() != QImage::Format_RGB32)
        Frame = Frame.convertToFormat(QImage::Format_ARGB32);
    if (!Frame.isNull()) {
        LastFrame = Frame;
        const std::int64_t Time = GetVideoClock();
        const std::int64_t Next = FrameTime(FrameCount + 1);
        Encode([this, Frame, Time, Next, bKeyFrame = std::exchange(bForceKeyFrame, false)] {
            Encoder.EncodeFrame(Frame.constBits(), Frame.width(), Frame.height(),
                                static_cast<int>(Frame.bytesPerLine()), Time, bKeyFrame);
            Encoder.EncodeSilenceUntil(Next);
        });
        ++FrameCount;
    }
    if (!Segment || !bPathPlays)
        return;
    const float Step = 1.0f / StreamSettings.FrameRate;
    AdvancePath(Step);
    if (Segment->Elapsed + Step * 0.5f < Segment->End.time - Segment->Start.time)
        return;
    if (!KeyQueue.empty()) {
        Segment = FSegment{Segment->End, KeyQueue.front(), 0};
        KeyQueue.pop_front();
        return;
    }
    FinishPath();
}
