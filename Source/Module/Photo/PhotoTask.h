#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class UWorld;

// The long photo job of the photo manager: a series of high-resolution screenshots, one from each selected camera,
// written one after another into a folder. Progress goes to the photo manager's OnTaskProcess: (0, "S") at the start,
// a fraction below 1 before each shot, (-1, folder) at the end, and (-2, "-5") when a shot could not be written.
class UPhotoTask : public UObject {
public:
    // Progress and text, as the photo manager hands them on.
    using FProgress = std::function<void(float Progress, const QString& Text)>;

    UPhotoTask(UWorld* InWorld, FProgress InProgress);
    ~UPhotoTask() override;

    // A shot is being made or waited for.
    bool IsRunning() const { return ShotIndex >= 0; }

    // The series arrays are filled by the caller. The names become file names: separators are replaced and a name
    // already used in the series gets a number.
    void StartHighScreenshot(const QString& InFolder, const QString& InExtension);
    // One picture of the player's view, to a path that the designer chose; reported as a series of one.
    void StartViewScreenshot(const QString& Path);
    // Ends the job at once: the picture being traced is dropped and no file is written for it. Progress (-3, "").
    void Cancel();

    // The file name that a camera of this name gets in a series that has used the names of Used.
    static QString SafeShotName(const QString& Name, QStringList& Used);

    QStringList ShotNames;
    std::vector<FVector> ShotPositions;
    std::vector<FRotator> ShotRotations;
    std::vector<float> ShotFOVs;
    // The tip before each camera's name in the progress text.
    QString ShotTip;

    QString Folder;
    QString Extension;
    int ShotIndex = -1;

private:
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
};
