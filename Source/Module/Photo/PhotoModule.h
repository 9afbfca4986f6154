#pragma once

#include "Common/Param/ParamValue.h"
#include "Module/Photo/PhotoCamera.h"
#include "Module/Photo/PhotoCameraObject.h"
#include "Module/Photo/PhotoUploadPanoramaList.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Color.h"

#include <functional>

// The photographs of a solution: the options of an output, and the saved views from which pictures are taken. The
// views belong to the solution, which the script keeps: every edit goes to the script, and the script's answer
// changes the list.
class UPhotoTask;

class UPhotoModule : public ManagerComponent<UPhotoModule> {
public:
    UPhotoModule();
    ~UPhotoModule() override;

    // The current view becomes a new camera, named the prefix and a running number.
    void AddCamera(const QString& Prefix);
    // A new name keeps the view; the empty name keeps the name and takes the current view.
    void UpdateCamera(const UPhotoCameraObject& Camera, const QString& Name);
    void DeleteCamera(const UPhotoCameraObject& Camera);
    // The scene camera moves to the saved view.
    void ViewCamera(const UPhotoCameraObject& Camera) const;
    // 0 when cameras are selected and all have names, 1 when none is selected, 2 when a selected one has no name.
    int CheckOutputCameras() const;
    // A small picture of the camera's view for the photo list; no pixels when it failed.
    void RenderCameraThumb(const UPhotoCameraObject& Camera,
                           std::function<void(std::vector<FColor> Pixels, FVector2D Size)> Callback) const;
    // Pictures by the options: a screenshot of the current view or one from each selected camera, written where the
    // designer chooses, or a panorama of the selected cameras. Nothing happens while a job runs.
    void DoOutput();
    // The options as screenshot settings: the format's name and dialog filter; false when an option is out of range.
    bool BuildScreenshotSetting(QString& Format, QString& Filter) const;
    bool IsTaskRunning() const;
    // Ends the running job without its pictures.
    void CancelTask();

    // The script's answers: the whole list of a solution that was opened, and one camera that was added, changed or
    // removed.
    void InitPhotoCamera(const std::vector<FPhotoCamera>& List);
    void UpdatePhotoCamera(const FPhotoCamera& Camera);
    // The script has uploaded a panorama's files; the running photo task takes the result.
    void UploadPanoramaFileOver(const FPhotoUploadPanoramaList& UploadList);

    // The position of the camera in the list; nothing when it is not there.
    std::optional<int> FindCamera(const UPhotoCameraObject& Camera) const;

    // Progress of the running task, and a text with it.
    Delegate<void(float Progress, const QString& Text)> OnTaskProcess;

    const std::shared_ptr<FParamValueFloat> Mode;
    const std::shared_ptr<FParamValueFloat> I_ResolutionType;
    const std::shared_ptr<FParamValueSize> I_Resolution;
    const std::shared_ptr<FParamValueBool> I_Lock;
    const std::shared_ptr<FParamValueFloat> I_ResType;
    const std::shared_ptr<FParamValueString> P_Name;
    const std::shared_ptr<FParamValueString> P_Note;
    const std::shared_ptr<FParamValueFloat> P_ResolutionType;
    const std::shared_ptr<FParamValueFloat> P_Thread;
    // How many frames to prepare ahead (low, middle, high); kept with the others but not on the photo page.
    const std::shared_ptr<FParamValueFloat> P_CacheCount;

    // In list order; an entry that the script skipped is null.
    std::vector<std::shared_ptr<UPhotoCameraObject>> CameraList;
    const std::shared_ptr<UPhotoCameraObject> CameraAddSign;
    // Null before the game starts.
    std::shared_ptr<UPhotoTask> Task;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    // With the lock on, the edited side leads and the other keeps the aspect of the last accepted size.
    void LockResolutionOnChange(const ParamValuePtr& Param);
    // The view of the scene camera now.
    FPhotoCamera GetCurrentView() const;
    void SendCamera(const FPhotoCamera& Camera) const;

    FVector2D LastResolution{0};
    bool bLockUpdating = false;
    int CameraAddCount = 0;
};
