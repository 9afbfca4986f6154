#pragma once

#include "Module/Video/VideoPath.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Transform.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class UVideoCaptureRecord;

// How the last recording ended.
struct FVideoResult {
    bool bSaved = false;
    bool bCancelled = false;
    QString Path;
    // Why it was not saved.
    QString Error;
};

// The films of a level. The designer keeps poses of the current view as keys, and the camera glides from each to
// the next in SegmentSeconds, holds the last pose a moment, and the film is written at the quality of the media
// settings. Frames are drawn on a fixed time step, so the film is the same on a slow machine. Reached through
// UVideoModule::Get().
class UVideoModule : public ManagerComponent<UVideoModule> {
public:
    UVideoModule();
    ~UVideoModule() override;

    static QStringList GetQualities();
    QString GetQuality() const;
    // Kept with the user's media settings.
    void SetQuality(const QString& Quality);
    // Of the film at the quality; 0 by 0 for a quality without a size.
    FIntPoint GetFrameSize() const;
    int GetFrameRate() const;

    const std::vector<FVideoKey>& GetKeys() const { return Keys; }
    // The path belongs to the solution: each change of it is told to the script, which keeps the document, and
    // counts as unsaved work. InitPath takes the path of a solution that was opened.
    FVideoPath GetPath() const { return {Keys, SegmentSeconds}; }
    void InitPath(const FVideoPath& Path);
    // Where the camera is, which in bird's-eye and third-person view lies away from the character, becomes the
    // last key.
    void AddKeyFromView();
    void AddKey(const FVideoKey& Key);
    void RemoveKey(int Index);
    void ClearKeys();
    // The scene camera moves to the key.
    void ViewKey(int Index) const;
    // The time of the key in the film.
    float GetKeyTime(int Index) const { return static_cast<float>(Index) * SegmentSeconds; }
    float GetSegmentSeconds() const { return SegmentSeconds; }
    // Between 0.5 and 60 seconds.
    void SetSegmentSeconds(float Seconds);
    // Of the whole film, with the last pose held; 0 without a path.
    float GetFilmSeconds() const;

    // A path needs two keys.
    bool CanRecord() const { return Keys.size() >= 2 && !IsRecording(); }
    // Films the path into the file. False, with the reason in the last result, when it cannot start.
    bool Record(const QString& Path);
    // Ends the recording at once; nothing is written. A film whose path has ended and whose file is being written
    // is let go of unless that file is already complete, and the result says which it was.
    void Cancel();
    bool IsRecording() const { return bRecording; }
    // The path has been filmed and its file is being written.
    bool IsWriting() const;
    // Of the film being recorded, 0 to 1.
    float GetProgress() const;
    const FVideoResult& GetLastResult() const { return LastResult; }

    // While recording, every frame: progress from 0 to 1.
    MulticastDelegate<float> OnVideoProgress;
    // A recording has ended: written, failed or cancelled.
    MulticastDelegate<const FVideoResult&> OnVideoEnded;

    // The longest pause between two key poses, and the least.
    static constexpr float MostSegmentSeconds = 60;
    static constexpr float LeastSegmentSeconds = 0.5f;
    // The held last pose.
    static constexpr float HoldSeconds = 0.3f;

protected:
    void EndPlay() override;

private:
    void Tick(float DeltaSeconds);
    void RecordingFinished();
    // Cancels a recording; with bAbandonWriting a film being written is let go of, else its file is waited for.
    void Stop(bool bAbandonWriting);
    void End(FVideoResult Result);
    void PathChanged() const;

    std::vector<FVideoKey> Keys;
    float SegmentSeconds = 2;
    std::unique_ptr<UVideoCaptureRecord> Recorder;
    bool bRecording = false;
    QString PathBefore;
    FVideoResult LastResult;
    DelegateHandle TickHandle{};
};
