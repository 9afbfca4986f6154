#include "Module/Photo/PhotoTask.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaExecutor.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaGalleryFile.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaImageOutput.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The code of a shot that could not be made or written.
constexpr int ShotFailedCode = -5;
// The failure codes of a panorama.
constexpr int NoSignatureCode = -1;
constexpr int ViewUploadCode = -2;
constexpr int GalleryUploadCode = -3;
constexpr int RegistrationCode = -4;

const QStringList FaceFiles = {"PosX_Left", "NegX_Right", "PosY_Top", "NegY_Bottom", "PosZ_Back", "NegZ_Front"};

bool Succeeded(const NetResponse& Reply)
{
    return Reply.bSuccess && Reply.ErrCode == 0;
}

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

std::pair<int, int> UPhotoTask::PanoramaFaceSize(int ResolutionType)
{
    constexpr std::pair<int, int> Sizes[] = {{1024, 15}, {1440, 30}, {2048, 45}, {2880, 15}, {3840, 15}};
    return ResolutionType >= 0 && ResolutionType < static_cast<int>(std::size(Sizes)) ? Sizes[ResolutionType]
                                                                                      : Sizes[0];
}

void UPhotoTask::StartPanorama(const std::vector<FPanoramaCamera>& Cameras, const FPanoramaOptions& Options)
{
    if (!PanoramaExe) {
        PanoramaExe = std::make_unique<UPanoramaExecutor>(World);
        PanoramaExe->OnPanoramaCutFinishlly.Add(this, &UPhotoTask::PanoramaFinish);
        PanoramaExe->OnPanoramaCutProgressing.Add(this, &UPhotoTask::PanoramaProgress);
    }
    PanoramaExe->Clear();
    PendingCuts.clear();
    for (const FPanoramaCamera& Camera : Cameras) {
        PanoramaExe->AddCut(Camera.Index, Camera.Name, Camera.Location, Camera.Rotation);
        PendingCuts.push_back(Camera.Index);
    }
    if (PendingCuts.empty())
        return;
    CutCount = static_cast<int>(PendingCuts.size());
    bRunning = true;
    bFailed = false;
    Message.clear();
    CutProgress.clear();
    PanoramaExe->mPanoramaGallery.name = Options.Name;
    PanoramaExe->mPanoramaGallery.comments = Options.Note;
    const auto [FaceSize, WarmupFrames] = PanoramaFaceSize(Options.ResolutionType);
    PanoramaExe->SetPanoramaCubemapFaceSize(FaceSize);
    PanoramaExe->SetPanoramaParallelNumber(Options.ParallelNumber);
    PanoramaExe->SetPanoramaWarmupFPS(WarmupFrames);
    Progress(0, ShotIndex >= 0 ? "S" : "P");
    if (TickHandle == DelegateHandle{})
        TickHandle = CoreTicker().Add(this, [this](float) { TickProgress(); });
    NetHelper* Net = NetHelper::Get();
    if (!Net)
        return _SetTaskState(NoSignatureCode);
    Net->NewRequest("Velora-ossUpSign", {}, {}, {}, true)->OnCall.Bind(this, &UPhotoTask::SignOnCallback);
}

void UPhotoTask::SignOnCallback(NetResponse& Reply)
{
    if (!bRunning)
        return;
    // The id names the folder that is deleted at the end, and the signature is what every upload needs.
    const Json* Signed = Succeeded(Reply) ? JsonUtil::FindObject(Reply.Json, "sign") : nullptr;
    const std::optional<QString> PanId = JsonUtil::FindString(Reply.Json, "pano_id");
    if (!Signed || !PanId || !PanoramaGalleryFile::IsFolderName(*PanId)) {
        Message = Reply.ErrMsg.isEmpty() ? Reply.Content.left(200) : Reply.ErrMsg;
        return _SetTaskState(NoSignatureCode);
    }
    PanoramaExe->mPanoramaGallery.panid = *PanId;
    Sign = {};
    Sign.Sign_AccessID = JsonUtil::FindString(*Signed, "accessid").value_or("");
    Sign.Sign_Policy = JsonUtil::FindString(*Signed, "policy").value_or("");
    Sign.Sign_Signature = JsonUtil::FindString(*Signed, "signature").value_or("");
    Sign.Sign_Host = JsonUtil::FindString(*Signed, "host").value_or("");
    if (!PanoramaExe->CaptureCuts(PendingCuts)) {
        Message = "capture";
        _SetTaskState(NoSignatureCode);
    }
}

void UPhotoTask::PanoramaProgress(const FCubeMapCutInfo& Cut, const QString& State, float Fraction)
{
    if (!bRunning)
        return;
    CutProgress[Cut.id] = std::max(CutProgress[Cut.id], Fraction);
    float Sum = 0;
    for (const auto& [Id, Share] : CutProgress)
        Sum += Share;
    ProgressText = State;
    LastProgress = std::max(LastProgress, Sum / static_cast<float>(std::max(CutCount, 1)));
    Progress(LastProgress, State);
}

FPhotoUploadPanoramaList UPhotoTask::SignedRecord() const
{
    FPhotoUploadPanoramaList Record;
    Record.Sign_AccessID = Sign.Sign_AccessID;
    Record.Sign_Policy = Sign.Sign_Policy;
    Record.Sign_Signature = Sign.Sign_Signature;
    Record.Sign_Host = Sign.Sign_Host;
    return Record;
}

void UPhotoTask::Hand(const FPhotoUploadPanoramaList& Record)
{
    if (SendUpload && SendUpload(Record))
        return;
    FPhotoUploadPanoramaList Refused = Record;
    Refused.UploadMessage = "no uploader";
    Tasks::RunNextFrame(this, [this, Refused] { UploadPanoramaFileOver(Refused); });
}

void UPhotoTask::PanoramaFinish(const QString& PanId, const FCubeMapCutInfo& Cut)
{
    if (!bRunning)
        return;
    FPhotoUploadPanoramaList Record = SignedRecord();
    Record.UploadNameList = {"cover"};
    if (PanoramaImageOutput::IsSphereVersion(PanoramaExe->mPanoramaGallery.version))
        Record.UploadNameList.push_back("sphere");
    else
        for (const QString& Face : FaceFiles)
            Record.UploadNameList.push_back(Face);
    Record.LocalBasePath = PanoramaExe->CutFolder(Cut.id);
    Record.FileType = ".webp";
    Record.PanID = PanId;
    Record.CutID = Cut.id;
    Hand(Record);
}

void UPhotoTask::UploadPanoramaFileOver(const FPhotoUploadPanoramaList& Record)
{
    if (!bRunning)
        return;
    if (Record.bUploadRes && !bFailed) {
        if (Record.CutID < 0) {
            const QString& Name = PanoramaExe->mPanoramaGallery.name;
            const QString Body = NetHelper::MapToJsonString({{"pano_id", Record.PanID},
                                                             {"name", Name.isEmpty() ? Record.PanID : Name},
                                                             {"comments", PanoramaExe->mPanoramaGallery.comments},
                                                             {"view_mode", "1"},
                                                             {"file_id", ""}});
            NetHelper::Get()
                ->NewRequest("Velora-panoUpload", {}, Body)
                ->OnCall.Bind(this, &UPhotoTask::PanoUploadOnCallback);
            return;
        }
        std::erase(PendingCuts, Record.CutID);
        if (!PendingCuts.empty())
            return;
        const QString Gallery = PanoramaExe->Convert2JsonFilePath();
        if (Gallery.isEmpty()) {
            Message = "gallery.json";
            return _SetTaskState(GalleryUploadCode);
        }
        const QFileInfo File(Gallery);
        FPhotoUploadPanoramaList Next = SignedRecord();
        Next.UploadNameList = {File.completeBaseName()};
        Next.LocalBasePath = File.absolutePath();
        Next.FileType = "." + File.suffix();
        Next.PanID = Record.PanID;
        Next.CutID = -1;
        return Hand(Next);
    }
    bFailed = true;
    if (!Message.isEmpty())
        Message += "\r\n";
    Message += Record.PanID + "|" + QString::number(Record.CutID) + Record.UploadMessage;
    if (Record.CutID >= 0)
        std::erase(PendingCuts, Record.CutID);
    if (!PendingCuts.empty())
        return;
    _SetTaskState(Record.CutID < 0 ? GalleryUploadCode : ViewUploadCode);
}

void UPhotoTask::PanoUploadOnCallback(NetResponse& Reply)
{
    if (!bRunning)
        return;
    if (!Succeeded(Reply)) {
        Message = Reply.ErrMsg;
        return _SetTaskState(RegistrationCode);
    }
    const QString Address = JsonUtil::FindString(Reply.Json, "url").value_or("");
    const QString Written = ShotIndex >= 0 ? Folder : Address;
    const QString PanId = PanoramaExe->mPanoramaGallery.panid;
    Unbind();
    Reset();
    Progress(-1, Written);
    // The local copy has served its purpose; only the folder of this panorama's own id is removed.
    const QString Gallery = PanoramaExe->Convert2JsonFilePath();
    if (!Gallery.isEmpty() && PanoramaGalleryFile::IsFolderName(PanId) &&
        QFileInfo(Gallery).absolutePath() == PanoramaGalleryFile::FolderOf(PanId))
        QDir(QFileInfo(Gallery).absolutePath()).removeRecursively();
}

void UPhotoTask::_SetTaskState(int Code)
{
    Log(ELogLevel::Error, Message);
    if (PanoramaExe)
        PanoramaExe->ReleasePanorama();
    Unbind();
    Reset();
    Progress(-2, QString::number(Code));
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
    ShotTargets.clear();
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
    if (ShotIndex >= 0 && ShotIndex < Count && ShotIndex < static_cast<int>(ShotTargets.size()) &&
        ShotIndex < static_cast<int>(ShotRotations.size()) && ShotIndex < static_cast<int>(ShotFOVs.size())) {
        const float Fraction = std::min(static_cast<float>(ShotIndex + 1) / static_cast<float>(Count), 0.99f);
        ProgressText = ShotTip + ShotNames[ShotIndex];
        LastProgress = Fraction;
        Progress(Fraction, ProgressText);
        UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
        Settings.SavePath = JoinPath(Folder, ShotNames[ShotIndex]) + Extension;
        SaveScreenshotUserSettings();
        UCaptureExtensionMethods::HighScreenShotAtView(World, Settings.ImageType, ShotTargets[ShotIndex],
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
    if (bRunning) {
        // Between the states of the cut under way, its faces move the bar on.
        const UCubeMapGenerator* Generator = PanoramaExe ? PanoramaExe->GetGenerator() : nullptr;
        if (!Generator || ProgressText.isEmpty() || !PanoramaExe->HasExecutingTask())
            return;
        float& Share = CutProgress[Generator->mId];
        const float Within = Generator->GetCutProgress();
        if (Within - Share < 0.005f)
            return;
        Share = Within;
        float Sum = 0;
        for (const auto& [Id, Each] : CutProgress)
            Sum += Each;
        LastProgress = std::max(LastProgress, Sum / static_cast<float>(std::max(CutCount, 1)));
        Progress(LastProgress, ProgressText);
        return;
    }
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
    if (PanoramaExe && bRunning) {
        PanoramaExe->ReleasePanorama();
        if (UCubeMapGenerator* Generator = PanoramaExe->GetGenerator())
            Generator->Stop();
    }
    Unbind();
    UCaptureExtensionMethods::CancelAll();
    Reset();
    Progress(-3, {});
}

void UPhotoTask::Reset()
{
    bRunning = false;
    bFailed = false;
    Message.clear();
    Sign = {};
    PendingCuts.clear();
    Url.clear();
    CutProgress.clear();
    ProgressText.clear();
    LastProgress = 0;
    ShotIndex = -1;
    Folder.clear();
    ViewShotPath.clear();
}
