#include "Module/Photo/PhotoTask.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

#include <QFileInfo>

namespace {

// The code of a shot that could not be made or written.
constexpr int ShotFailedCode = -5;

QString JoinPath(const QString& Folder, const QString& Name)
{
    if (Folder.endsWith(u'/'))
        return Folder + Name;
    if (Folder.isEmpty() || Folder.endsWith(u'\\') || Name.startsWith(u'/'))
        return Folder + Name;
    return Folder + u'/' + Name;
}

} // namespace

UPhotoTask::UPhotoTask(UWorld* InWorld, FProgress InProgress) : World(InWorld), Progress(std::move(InProgress)) {}

UPhotoTask::~UPhotoTask()
{
    Unbind();
}

QString UPhotoTask::SafeShotName(const QString& Name, QStringList& Used)
{
    QString Safe = Name;
    // A name comes with the solution, which may have been shared: it names a file in the folder and nothing else.
    for (QChar& Each : Safe)
        if (Each == u'/' || Each == u'\\' || Each == u':' || Each.unicode() < 0x20)
            Each = u'_';
    // Nor does it hide the file or climb out of the folder.
    while (Safe.startsWith(u'.'))
        Safe.remove(0, 1);
    if (Safe.isEmpty())
        Safe = "_";
    QString Unique = Safe;
    for (int Number = 2; Used.contains(Unique, Qt::CaseInsensitive); ++Number)
        Unique = QString("%1 (%2)").arg(Safe).arg(Number);
    Used.push_back(Unique);
    return Unique;
}

void UPhotoTask::Bind()
{
    Unbind();
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    // Each step is taken on a later turn of the loop, never inside the broadcast that reported the last one.
    CompletedHandle = Settings.OnHasScreenshotCompleted.Add(this, [this](const QString& Path) {
        Tasks::PostToGameThread([Self = WeakObject<UPhotoTask>(this), Path] {
            if (Self)
                Self->HighScreenshotOnCallback(Path);
        });
    });
    TickHandle = CoreTicker().Add(this, [this](float) { TickProgress(); });
    FailedHandle = Settings.OnHasScreenshotFailed.Add(this, [this](const QString& Path) {
        Tasks::PostToGameThread([Self = WeakObject<UPhotoTask>(this), Path] {
            if (Self)
                Self->ShotOnFailed(Path);
        });
    });
}

void UPhotoTask::Unbind()
{
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    Settings.OnHasScreenshotCompleted.Remove(CompletedHandle);
    Settings.OnHasScreenshotFailed.Remove(FailedHandle);
    CoreTicker().Remove(TickHandle);
    CompletedHandle = {};
    FailedHandle = {};
    TickHandle = {};
}

void UPhotoTask::StartHighScreenshot(const QString& InFolder, const QString& InExtension)
{
    Folder = InFolder;
    Extension = InExtension;
    ViewShotPath.clear();
    QStringList Used;
    for (QString& Name : ShotNames)
        Name = SafeShotName(Name, Used);
    ShotIndex = 0;
    Progress(0, "S");
    Bind();
    HighScreenshotOnCallback({});
}

void UPhotoTask::StartViewScreenshot(const QString& Path)
{
    ShotNames.clear();
    ShotPositions.clear();
    ShotRotations.clear();
    ShotFOVs.clear();
    Folder = QFileInfo(Path).absolutePath();
    ViewShotPath = Path;
    ProgressText = QFileInfo(Path).fileName();
    ShotIndex = 0;
    Progress(0, "S");
    Bind();
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    Settings.SavePath = Path;
    SaveScreenshotUserSettings();
    UCaptureExtensionMethods::HighScreenShot(World, Settings.ImageType);
}

void UPhotoTask::HighScreenshotOnCallback(const QString& Path)
{
    if (!IsRunning())
        return;
    if (!ViewShotPath.isEmpty()) {
        // The one picture of the view is written.
        const QString Written = Folder;
        Unbind();
        Reset();
        Progress(-1, Written);
        return;
    }
    if (!Path.isEmpty())
        ++ShotIndex;
    const int Count = static_cast<int>(ShotNames.size());
    if (ShotIndex >= 0 && ShotIndex < Count && ShotIndex < static_cast<int>(ShotPositions.size()) &&
        ShotIndex < static_cast<int>(ShotRotations.size()) && ShotIndex < static_cast<int>(ShotFOVs.size())) {
        const float Fraction = std::min(static_cast<float>(ShotIndex + 1) / static_cast<float>(Count), 0.99f);
        ProgressText = ShotTip + ShotNames[ShotIndex];
        LastProgress = Fraction;
        Progress(Fraction, ProgressText);
        UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
        Settings.SavePath = JoinPath(Folder, ShotNames[ShotIndex]) + Extension;
        SaveScreenshotUserSettings();
        UCaptureExtensionMethods::HighScreenShotAtView(World, Settings.ImageType, ShotPositions[ShotIndex],
                                                       ShotRotations[ShotIndex], ShotFOVs[ShotIndex]);
        return;
    }
    const QString Written = Folder;
    Unbind();
    Reset();
    Progress(-1, Written);
}

void UPhotoTask::ShotOnFailed(const QString& Path)
{
    if (!IsRunning())
        return;
    Log(ELogLevel::Error, Path);
    Unbind();
    Reset();
    Progress(-2, QString::number(ShotFailedCode));
}

void UPhotoTask::TickProgress()
{
    if (!IsRunning())
        return;
    // Within the shot under way, between the share of the shots before it and its own.
    const int Count = std::max(static_cast<int>(ShotNames.size()), 1);
    const float Done =
        (static_cast<float>(ShotIndex) + UCaptureExtensionMethods::GetRunningProgress()) / static_cast<float>(Count);
    const float Fraction = std::clamp(Done, LastProgress, 0.99f);
    if (Fraction - LastProgress < 0.005f)
        return;
    LastProgress = Fraction;
    Progress(Fraction, ProgressText);
}

void UPhotoTask::Cancel()
{
    if (!IsRunning())
        return;
    Unbind();
    UCaptureExtensionMethods::CancelAll();
    Reset();
    Progress(-3, {});
}

void UPhotoTask::Reset()
{
    ProgressText.clear();
    LastProgress = 0;
    ShotIndex = -1;
    Folder.clear();
    ViewShotPath.clear();
}
