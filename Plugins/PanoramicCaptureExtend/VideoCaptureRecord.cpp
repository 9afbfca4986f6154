#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

UVideoCaptureRecord::UVideoCaptureRecord() : UVideoCaptureRecord(Engine::Get() ? Engine::Get()->GetWorld() : nullptr) {}

UVideoCaptureRecord::UVideoCaptureRecord(UWorld* InWorld)
    : World(InWorld), TickHandle(CoreTicker().Add(this, &UVideoCaptureRecord::Tick))
{
}

UVideoCaptureRecord::~UVideoCaptureRecord()
{
    CoreTicker().Remove(TickHandle);
    Stop();
    WaitForSave();
}

bool UVideoCaptureRecord::Start(const FVideoCaptureOptions& opt)
{
    // The end of the last path is still being saved from the buffer that a start empties.
    if (State.load() != EState::Stopped || bFinalSavePending || bFinalSaveRunning)
        return false;
    if (!mVideoCapture)
        mVideoCapture = std::make_unique<UVideoCapture>(World.Get());
    mVideoCapture->SetTrackPawn(opt.bTrackPawn);
    std::vector<FVideoTimelineKeys> Keys = opt.keysInfo;
    if (!Keys.empty()) {
        if (Keys.front().time == 0)
            mVideoCapture->UpdateNewEye(Keys.front().location, Keys.front().rotation);
        FVideoTimelineKeys Last = Keys.back();
        Last.time += 0.3f;
        Keys.push_back(Last);
    }
    mVideoCapture->UpdateKFrames(Keys);
    {
        const std::scoped_lock Lock(RingLock);
        Packets.clear();
        MaxDuration = SecondsToMediaTicks(opt.RingBufferDurationSecs);
        bFirstKeyFrameSeen = false;
        bAwaitKeyFrame = false;
        PauseStamp = 0;
        PausedTotal = 0;
    }
    const std::scoped_lock Lock(mVideoCapture->GetListenerLock());
    if (!mVideoCapture->HasListeners() && !mVideoCapture->StartCapture())
        return false;
    {
        const std::scoped_lock Ring(RingLock);
        Streams = mVideoCapture->GetStreamSettings();
    }
    mVideoCapture->AddListener(this);
    State = EState::Recording;
    return true;
}

bool UVideoCaptureRecord::Pause(bool bPause)
{
    const EState Now = State.load();
    if (Now == EState::Stopped)
        return false;
    // Frames drawn before a pause belong to the film, and those drawn in it do not.
    if (bPause == (Now == EState::Recording))
        mVideoCapture->Flush();
    const std::int64_t Clock = mVideoCapture->GetVideoClock();
    const std::scoped_lock Lock(RingLock);
    if (bPause) {
        if (Now == EState::Paused)
            return true;
        PauseStamp = Clock - PausedTotal;
        State = EState::Paused;
        return true;
    }
    if (Now == EState::Recording)
        return true;
    PausedTotal = Clock - PauseStamp;
    PauseStamp = 0;
    // Frames dropped in the pause are missing from the film, so it goes on from a key frame.
    bAwaitKeyFrame = true;
    mVideoCapture->ForceKeyFrame();
    State = EState::Recording;
    return true;
}

void UVideoCaptureRecord::Stop()
{
    StopCapturing();
    // A path that is being saved ends without its event.
    bFinalSavePending = false;
    bFinalSaveRunning = false;
    WaitForSave();
    if (mVideoCapture && !mVideoCapture->HasListeners())
        mVideoCapture->DestroyEncoders();
}

void UVideoCaptureRecord::StopCapturing()
{
    if (!mVideoCapture)
        return;
    // What was drawn before the stop is still recorded.
    if (State.load() == EState::Recording)
        mVideoCapture->Flush();
    {
        const std::scoped_lock Lock(mVideoCapture->GetListenerLock());
        mVideoCapture->RemoveListener(this);
        if (!mVideoCapture->HasListeners())
            mVideoCapture->StopCapture();
    }
    State = EState::Stopped;
}

void UVideoCaptureRecord::WaitForSave()
{
    if (SavingThread.joinable())
        SavingThread.join();
}

void UVideoCaptureRecord::AbandonSave()
{
    if (!SavingThread.joinable())
        return;
    bAbandonSave = true;
    WaitForSave();
}

bool UVideoCaptureRecord::Save(float MaxDurationSecs)
{
    if (bSaving.exchange(true))
        return false;
    WaitForSave();
    // Everything drawn so far goes into the file.
    if (mVideoCapture && State.load() == EState::Recording)
        mVideoCapture->Flush();
    // The thread works on copies: the buffer, the stream settings and the path as they are now.
    const std::vector<FMediaPacket> Copy = CopyBuffer();
    FMediaStreamSettings Settings;
    {
        const std::scoped_lock Lock(RingLock);
        Settings = Streams;
    }
    const QString Path = SaveTarget();
    const std::int64_t MaxTicks = SecondsToMediaTicks(MaxDurationSecs);
    bAbandonSave = false;
    SavingThread = std::thread([this, Copy, Settings, Path, MaxTicks] {
        FSaveResult Result{.Path = Path};
        if (Copy.empty()) {
            Result.Error = "Nothing has been recorded.";
        } else {
            // The cut is measured back from the end of what was recorded.
            const std::int64_t End = Copy.back().Time + Copy.back().Duration;
            const std::int64_t Cut = End - MaxTicks;
            auto First = Copy.begin();
            if (Copy.front().Time <= Cut)
                First = std::ranges::find_if(Copy, [&](const FMediaPacket& Packet) {
                    return Packet.IsVideo() && Packet.bKeyFrame && Packet.Time >= Cut;
                });
            if (First == Copy.end() || MaxTicks <= 0) {
                Result.Error = "No key frame is late enough for the length asked.";
            } else if (!QDir().mkpath(QFileInfo(Path).absolutePath())) {
                Result.Error = "The folder of the video cannot be made.";
            } else {
                const std::vector<FMediaPacket> Kept(First, Copy.end());
                Result.bSaved = WriteMp4(Path, Settings, Kept, &Result.Error, &bAbandonSave);
                Result.bAbandoned = !Result.bSaved && bAbandonSave.load();
            }
        }
        if (!Result.bSaved)
            qWarning().noquote() << "Video: not saved to" << Path << "-" << Result.Error;
        {
            const std::scoped_lock Lock(ResultLock);
            LastSave = Result;
        }
        bSaving = false;
    });
    return true;
}

UVideoCaptureRecord::FSaveResult UVideoCaptureRecord::GetLastSave() const
{
    const std::scoped_lock Lock(ResultLock);
    return LastSave;
}

std::vector<FMediaPacket> UVideoCaptureRecord::CopyBuffer() const
{
    const std::scoped_lock Lock(RingLock);
    return Packets;
}

QString UVideoCaptureRecord::SaveTarget()
{
    QString Chosen = GetMediaUserSettings().SavePath;
    if (!Chosen.isEmpty())
        return Chosen;
    return QFileInfo(Paths::Combine(Paths::ProjectDir(), "Saved/VideoCaptures/test.mp4")).absoluteFilePath();
}

void UVideoCaptureRecord::OnMediaSample(const FMediaPacket& Packet)
{
    if (State.load() != EState::Recording)
        return;
    const std::scoped_lock Lock(RingLock);
    if (Packet.IsVideo()) {
        if (!bFirstKeyFrameSeen || bAwaitKeyFrame) {
            if (!Packet.bKeyFrame)
                return;
            bFirstKeyFrameSeen = true;
            bAwaitKeyFrame = false;
        }
    }
    FMediaPacket Copy = Packet;
    Copy.Time -= PausedTotal;
    StorePacket(std::move(Copy));
}

void UVideoCaptureRecord::StorePacket(FMediaPacket&& Packet)
{
    if (Packets.empty()) {
        if (Packet.IsVideo())
            Packets.push_back(std::move(Packet));
        return;
    }
    const bool bKey = Packet.IsVideo() && Packet.bKeyFrame;
    if (Packets.back().Kind == Packet.Kind) {
        Packets.push_back(std::move(Packet));
    } else {
        auto It = Packets.end();
        while (It != Packets.begin() && std::prev(It)->Kind != Packet.Kind && std::prev(It)->Time > Packet.Time)
            --It;
        if (It == Packets.begin() && !Packet.IsVideo())
            return;
        Packets.insert(It, std::move(Packet));
    }
    if (bKey)
        Trim();
}

void UVideoCaptureRecord::Trim()
{
    // Whole groups of pictures go from the front while the rest is still longer than the limit; the last group stays.
    while (!Packets.empty()) {
        const FMediaPacket& Last = Packets.back();
        if (Last.Time + Last.Duration - Packets.front().Time <= MaxDuration)
            return;
        const auto NextGroup = std::find_if(Packets.begin() + 1, Packets.end(), [](const FMediaPacket& Packet) {
            return Packet.IsVideo() && Packet.bKeyFrame;
        });
        if (NextGroup == Packets.end())
            return;
        Packets.erase(Packets.begin(), NextGroup);
    }
}

void UVideoCaptureRecord::OnPathFinished()
{
    // The whole buffer is written once a save that is still running has finished; the window is not held meanwhile.
    StopCapturing();
    bFinalSavePending = true;
    Tick(0);
}

void UVideoCaptureRecord::Tick(float)
{
    if (bFinalSavePending) {
        if (bSaving.load())
            return;
        bFinalSavePending = false;
        bFinalSaveRunning = Save(static_cast<float>(MaxDuration) / MediaTicksPerSecond);
        return;
    }
    if (!bFinalSaveRunning || bSaving.load())
        return;
    bFinalSaveRunning = false;
    WaitForSave();
    if (mVideoCapture && !mVideoCapture->HasListeners())
        mVideoCapture->DestroyEncoders();
    OnVideoFinished.Broadcast();
}

void UVideoCaptureRecord::OnCaptureStarted()
{
    OnVideoStarting.Broadcast();
}
