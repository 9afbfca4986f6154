#pragma once

#include "Module/Photo/PhotoUploadPanoramaList.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class NetResponse;
class UPanoramaExecutor;
class UWorld;
struct FCubeMapCutInfo;

// A camera of a panorama: the view id is its place in the photo manager's list.
struct FPanoramaCamera {
    int Index = 0;
    QString Name;
    FVector Location{0};
    FRotator Rotation;
};

// The panorama options of the photo page.
struct FPanoramaOptions {
    QString Name;
    QString Note;
    // "2K", "3K", "4K", "6K", "8K".
    int ResolutionType = 0;
    int ParallelNumber = 1;
};

// The long photo jobs of the photo manager. A series of high-resolution screenshots, one from each selected camera,
// written one after another into a folder: progress (0, "S") at the start, a fraction below 1 before each shot,
// (-1, folder) at the end, and (-2, "-5") when a shot could not be written. A panorama of the selected cameras,
// captured after the server has signed its upload, uploaded by the script view by view with its gallery file, and
// registered: (0, "P") at the start, the mean share of the views with the text of their state, (-1, address) at the
// end and (-2, code) on failure: -1 no signature, -2 a view's upload failed, -3 the gallery's, -4 no registration.
class UPhotoTask : public UObject {
public:
    // Progress and text, as the photo manager hands them on.
    using FProgress = std::function<void(float Progress, const QString& Text)>;

    UPhotoTask(UWorld* InWorld, FProgress InProgress);
    ~UPhotoTask() override;

    // A shot or a panorama is being made or waited for.
    bool IsRunning() const { return ShotIndex >= 0 || bRunning; }

    // The series arrays are filled by the caller. The names become file names: separators are replaced and a name
    // already used in the series gets a number.
    void StartHighScreenshot(const QString& InFolder, const QString& InExtension);
    // One picture of the player's view, to a path that the designer chose; reported as a series of one.
    void StartViewScreenshot(const QString& Path);
    // Starts nothing without cameras.
    void StartPanorama(const std::vector<FPanoramaCamera>& Cameras, const FPanoramaOptions& Options);
    // The script has uploaded the files of one record.
    void UploadPanoramaFileOver(const FPhotoUploadPanoramaList& Record);
    // Hands a record to the script; false when nothing took it.
    std::function<bool(const FPhotoUploadPanoramaList&)> SendUpload;
    // Null before the first panorama.
    UPanoramaExecutor* GetExecutor() const { return PanoramaExe.get(); }
    // The face size and the warm-up frames of a panorama resolution.
    static std::pair<int, int> PanoramaFaceSize(int ResolutionType);

    // Ends the job at once: the picture being traced is dropped and no file is written for it. Progress (-3, "").
    void Cancel();

    // The file name that a camera of this name gets in a series that has used the names of Used.
    static QString SafeShotName(const QString& Name, QStringList& Used);

    QStringList ShotNames;
    std::vector<FVector> ShotTargets;
    std::vector<FRotator> ShotRotations;
    std::vector<float> ShotFOVs;
    // The tip before each camera's name in the progress text.
    QString ShotTip;

    QString Folder;
    QString Extension;
    int ShotIndex = -1;

private:
    void SignOnCallback(NetResponse& Reply);
    void PanoramaProgress(const FCubeMapCutInfo& Cut, const QString& State, float Fraction);
    void PanoramaFinish(const QString& PanId, const FCubeMapCutInfo& Cut);
    void PanoUploadOnCallback(NetResponse& Reply);
    void Hand(const FPhotoUploadPanoramaList& Record);
    FPhotoUploadPanoramaList SignedRecord() const;
    void _SetTaskState(int Code);
    void HighScreenshotOnCallback(const QString& Path);
    void ShotOnFailed(const QString& Path);
    void Bind();
    void Unbind();
    void Reset();
    // Every frame while a shot is traced: how far it has come.
    void TickProgress();

    WeakObject<UWorld> World;
    FProgress Progress;
    // Set for a single shot of the player's view.
    QString ViewShotPath;
    DelegateHandle CompletedHandle{};
    DelegateHandle FailedHandle{};
    DelegateHandle TickHandle{};
    QString ProgressText;
    float LastProgress = 0;

    bool bRunning = false;
    bool bFailed = false;
    QString Message;
    std::unique_ptr<UPanoramaExecutor> PanoramaExe;
    // The storage form fields of the signature, for every record.
    FPhotoUploadPanoramaList Sign;
    int CutCount = 0;
    std::vector<int> PendingCuts;
    std::map<int, float> CutProgress;
    QString Url;
};
