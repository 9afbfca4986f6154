#include "Module/Video/VideoModule.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Tasks.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"

UVideoModule::UVideoModule() : TickHandle(CoreTicker().Add(this, &UVideoModule::Tick)) {}

UVideoModule::~UVideoModule()
{
    CoreTicker().Remove(TickHandle);
    Stop(false);
}

QStringList UVideoModule::GetQualities()
{
    return {"720P", "1080P", "2K", "4K"};
}

QString UVideoModule::GetQuality() const
{
    return GetMediaUserSettings().QualityType;
}

void UVideoModule::SetQuality(const QString& Quality)
{
    if (!GetQualities().contains(Quality, Qt::CaseInsensitive) || IsRecording())
        return;
    GetMediaUserSettings().SetQualityType(Quality);
    SaveMediaUserSettings();
}

FIntPoint UVideoModule::GetFrameSize() const
{
    return GetMediaUserSettings().GetSize();
}

int UVideoModule::GetFrameRate() const
{
    return GetMediaUserSettings().FrameRate;
}

void UVideoModule::InitPath(const FVideoPath& Path)
{
    if (IsRecording())
        return;
    Keys.clear();
    for (const FVideoKey& Key : Path.Keys)
        if (Math::IsFinite(Key.Location) && std::isfinite(Key.Rotation.Pitch) && std::isfinite(Key.Rotation.Yaw) &&
            std::isfinite(Key.Rotation.Roll))
            Keys.push_back(Key);
    SegmentSeconds = std::isfinite(Path.SegmentSeconds)
                         ? std::clamp(Path.SegmentSeconds, LeastSegmentSeconds, MostSegmentSeconds)
                         : FVideoPath{}.SegmentSeconds;
}

void UVideoModule::AddKeyFromView()
{
    if (const AMainCharacter* Character = AMainCharacter::Get()) {
        const FSceneView Seen = Character->GetCameraView();
        AddKey({Seen.Location, Seen.Rotation});
    }
}

void UVideoModule::AddKey(const FVideoKey& Key)
{
    if (IsRecording() || !SolutionBounds::Admits(SolutionBounds::EKind::FilmKey, static_cast<int>(Keys.size())))
        return;
    Keys.push_back(Key);
    PathChanged();
}

void UVideoModule::RemoveKey(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Keys.size()) || IsRecording())
        return;
    Keys.erase(Keys.begin() + Index);
    PathChanged();
}

void UVideoModule::ClearKeys()
{
    if (IsRecording() || Keys.empty())
        return;
    Keys.clear();
    PathChanged();
}

void UVideoModule::PathChanged() const
{
    const UTypeScriptChannelSolution* Channel = UTypeScriptChannelSolution::Get();
    if (!Channel || !Channel->OnUpdateVideo.ExecuteIfBound(GetPath()))
        Log(ELogLevel::Error, static_cast<int>(Keys.size()));
    if (UStackModule* Stack = UStackModule::Get())
        Stack->MarkUnrecordedChange();
}

void UVideoModule::ViewKey(int Index) const
{
    AMainCharacter* Character = AMainCharacter::Get();
    if (!Character || Index < 0 || Index >= static_cast<int>(Keys.size()))
        return;
    Character->InitSceneCamera(Keys[Index].Location, Keys[Index].Rotation.GetForwardVector(),
                               Character->GetFieldOfView());
}

void UVideoModule::SetSegmentSeconds(float Seconds)
{
    if (IsRecording() || !std::isfinite(Seconds))
        return;
    const float Clamped = std::clamp(Seconds, LeastSegmentSeconds, MostSegmentSeconds);
    if (std::exchange(SegmentSeconds, Clamped) != Clamped)
        PathChanged();
}

float UVideoModule::GetFilmSeconds() const
{
    if (Keys.size() < 2)
        return 0;
    return GetKeyTime(static_cast<int>(Keys.size()) - 1) + HoldSeconds;
}

bool UVideoModule::Record(const QString& Path)
{
    if (IsRecording())
        return false;
    if (Keys.size() < 2) {
        LastResult = {.Path = Path, .Error = "A film needs two keys at least."};
        return false;
    }
    // A film shows the whole home from its first frame.
    if (const UHomeModule* Home = UHomeModule::Get())
        Home->LayerManager->FinishBuilding();
    if (!Recorder) {
        Recorder = std::make_unique<UVideoCaptureRecord>(GetWorld());
        Recorder->OnVideoFinished.Add(this, &UVideoModule::RecordingFinished);
    }
    FVideoCaptureOptions Options{.bTrackPawn = false};
    for (int Index = 0; Index < static_cast<int>(Keys.size()); ++Index)
        Options.keysInfo.push_back({GetKeyTime(Index), Keys[Index].Location, Keys[Index].Rotation});
    // The whole film stays in the buffer, however long its path.
    Options.RingBufferDurationSecs = GetFilmSeconds() + 5;
    Options.CaptureTimeSec = Options.RingBufferDurationSecs;

    UMediaUserSettings& Settings = GetMediaUserSettings();
    PathBefore = Settings.SavePath;
    Settings.SavePath = Path;
    if (!Recorder->Start(Options)) {
        Settings.SavePath = PathBefore;
        LastResult = {.Path = Path, .Error = "The recording could not start at this quality."};
        return false;
    }
    LastResult = {.Path = Path};
    bRecording = true;
    OnVideoProgress.Broadcast(0);
    return true;
}

void UVideoModule::Cancel()
{
    Stop(true);
}

void UVideoModule::Stop(bool bAbandonWriting)
{
    if (!bRecording)
        return;
    const bool bWriting = Recorder->IsWritingPath();
    if (bWriting && bAbandonWriting)
        Recorder->AbandonSave();
    Recorder->Stop();
    // What happened to the file is what the designer is told.
    if (bWriting) {
        const UVideoCaptureRecord::FSaveResult Saved = Recorder->GetLastSave();
        if (!Saved.bAbandoned)
            return End({.bSaved = Saved.bSaved, .Path = Saved.Path, .Error = Saved.Error});
    }
    End({.bCancelled = true, .Path = GetMediaUserSettings().SavePath, .Error = "The recording was cancelled."});
}

bool UVideoModule::IsWriting() const
{
    return bRecording && Recorder->IsWritingPath();
}

float UVideoModule::GetProgress() const
{
    const float Length = GetFilmSeconds();
    if (!bRecording || !Recorder || !Recorder->GetVideoCapture() || Length <= 0)
        return 0;
    const double Seconds = static_cast<double>(Recorder->GetVideoCapture()->GetVideoClock()) / MediaTicksPerSecond;
    return std::clamp(static_cast<float>(Seconds / Length), 0.0f, 1.0f);
}

void UVideoModule::Tick(float)
{
    if (bRecording)
        OnVideoProgress.Broadcast(GetProgress());
}

void UVideoModule::RecordingFinished()
{
    if (!bRecording)
        return;
    const UVideoCaptureRecord::FSaveResult Saved = Recorder->GetLastSave();
    End({.bSaved = Saved.bSaved, .Path = Saved.Path, .Error = Saved.Error});
}

void UVideoModule::End(FVideoResult Result)
{
    bRecording = false;
    GetMediaUserSettings().SavePath = PathBefore;
    LastResult = std::move(Result);
    OnVideoEnded.Broadcast(LastResult);
}

void UVideoModule::EndPlay()
{
    // A film of a level that ends is abandoned, but one that is being written is finished.
    Stop(false);
    Recorder.reset();
    ManagerComponent::EndPlay();
}
