#pragma once

#include "Plugins/PanoramicCaptureExtend/VideoCapture.h"

#include <atomic>
#include <thread>

class UWorld;

struct FVideoCaptureOptions {
    float RingBufferDurationSecs = 30;
    // Kept for scripts that pass it; the path decides the length.
    float CaptureTimeSec = 30;
    std::vector<FVideoTimelineKeys> keysInfo;
    bool bTrackPawn = true;
};
BOOST_DESCRIBE_STRUCT(FVideoCaptureOptions, (), (RingBufferDurationSecs, CaptureTimeSec, keysInfo, bTrackPawn))

// What scripts record with. It keeps the last seconds of a recording, already encoded, and writes them as an MP4
// file on a thread of its own. Times are those of the capture's video clock, so paused time and slow frames leave no
// trace in the film.
class UVideoCaptureRecord : public UObject, private IVideoCaptureListener {
public:
    enum class EState : int { Stopped = 0, Recording = 1, Paused = 2 };

    // The result of the last save, and the reason for a failure.
    struct FSaveResult {
        bool bSaved = false;
        // Let go of by AbandonSave before its file was complete; nothing was put at the path.
        bool bAbandoned = false;
        QString Path;
        QString Error;
    };

    // In the running level.
    UVideoCaptureRecord();
    explicit UVideoCaptureRecord(UWorld* InWorld);
    ~UVideoCaptureRecord() override;

    // The camera has settled and packets flow.
    MulticastDelegate<> OnVideoStarting;
    // The path has ended and its file is written, or its save has failed (see GetLastSave). The file is written on
    // the saving thread, and the event comes at the first tick after it is complete.
    MulticastDelegate<> OnVideoFinished;

    // False while recording or paused, and while the end of the last path is still being saved.
    bool Start(const FVideoCaptureOptions& opt);
    bool Pause(bool bPause);
    void Stop();
    // Writes the last MaxDurationSecs seconds on the saving thread; false when a save is already running.
    bool Save(float MaxDurationSecs);
    // Waits for a running save.
    void WaitForSave();
    // Lets go of a running save and waits for it: its file is put in place only when it was already complete.
    void AbandonSave();
    // The path has ended and its film is being written; Stop from now on waits for the file.
    bool IsWritingPath() const { return bFinalSaveRunning; }
    UVideoCapture* GetVideoCapture() { return mVideoCapture.get(); }

    EState GetState() const { return State.load(); }
    FSaveResult GetLastSave() const;
    // The packets kept now, in order.
    std::vector<FMediaPacket> CopyBuffer() const;
    // Where a save goes: the media settings' path, else "test.mp4" in the video folder below the saved folder.
    static QString SaveTarget();

private:
    void OnMediaSample(const FMediaPacket& Packet) override;
    void OnPathFinished() override;
    void OnCaptureStarted() override;

    void StorePacket(FMediaPacket&& Packet);
    void Trim();
    // Ends the capture without waiting for a save.
    void StopCapturing();
    // Follows the save that ends a path; called by the core ticker.
    void Tick(float DeltaSeconds);

    WeakObject<UWorld> World;
    std::unique_ptr<UVideoCapture> mVideoCapture;
    std::atomic<EState> State = EState::Stopped;

    mutable std::recursive_mutex RingLock;
    std::int64_t MaxDuration = 0;
    std::vector<FMediaPacket> Packets;
    FMediaStreamSettings Streams;
    bool bFirstKeyFrameSeen = false;
    // Video after a resume waits for the key frame that the resume asked for.
    bool bAwaitKeyFrame = false;

    std::int64_t PauseStamp = 0;
    std::int64_t PausedTotal = 0;

    std::thread SavingThread;
    std::atomic<bool> bSaving = false;
    std::atomic<bool> bAbandonSave = false;
    // The path has ended: its save is to start once a running one is done, or it is running, and OnVideoFinished
    // follows it.
    bool bFinalSavePending = false;
    bool bFinalSaveRunning = false;
    DelegateHandle TickHandle{};
    mutable std::mutex ResultLock;
    FSaveResult LastSave;
};
