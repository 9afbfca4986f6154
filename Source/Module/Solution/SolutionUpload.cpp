#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/World/Engine.h"
#include "Platform/World/Viewport.h"
#include "Platform/World/World.h"

namespace {

// Where a solution goes that is created without a folder.
const QString RootSolutionDir = "1";
// The service's answer to an update of a file that is not the user's, or no longer exists.
constexpr int NotFoundError = 404;

std::shared_ptr<SolutionSaveResponse> AsSave(NetResponse& Reply)
{
    auto* Save = dynamic_cast<SolutionSaveResponse*>(&Reply);
    return Save ? std::make_shared<SolutionSaveResponse>(*Save) : nullptr;
}

// What the viewport shows of the scene, without the interface and without the designer's helpers.
QImage GetScenePicture()
{
    Engine* App = Engine::Get();
    if (!App || !App->GetWorld())
        return {};
    return App->GetViewport().RenderWithoutHelpers(*App->GetWorld());
}

} // namespace

QByteArray MakeSolutionLogo(const QImage& Scene)
{
    if (Scene.isNull())
        return {};
    const int Side = std::min(Scene.width(), Scene.height());
    const QRect Square((Scene.width() - Side) / 2, (Scene.height() - Side) / 2, Side, Side);
    const QImage Logo = Scene.copy(Square)
                            .convertToFormat(QImage::Format_RGB32)
                            .scaled(USolutionModule::LogoSide, USolutionModule::LogoSide, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    return ImageBytes::Encode(Logo);
}

void USolutionModule::SaveSolution(const std::shared_ptr<SolutionSaveResponse>& Save)
{
    if (!bSaveEnabled)
        return;
    UploadLogo(Save ? Save : std::make_shared<SolutionSaveResponse>());
}

// The logo is taken on the next frame, so that the progress is seen first. A frame always comes, whether or not the
// viewport draws, so the save cannot wait for ever.
void USolutionModule::UploadLogo(const std::shared_ptr<SolutionSaveResponse>& Save)
{
    if (bUploading) {
        Log(ELogLevel::Error, "an upload is running already");
        return;
    }
    bUploading = true;
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::LogoUploading);
    CallLater(Delay::Frames(1),
              {this, [this, Save] {
                   const QByteArray Png = MakeSolutionLogo(GetScenePicture());
                   if (Png.isEmpty()) {
                       Log(ELogLevel::Error, "no logo");
                       return _FailSave(ESolutionNotice::LogoFailed);
                   }
                   NetHelper::Get()->NewLogoUpload(Png, Save)->OnCall.Bind(this, &USolutionModule::UploadLogoCallback);
               }});
}

void USolutionModule::UploadLogoCallback(NetResponse& Reply)
{
    const std::shared_ptr<SolutionSaveResponse> Save = AsSave(Reply);
    const Json* Images = JsonUtil::FindObject(Reply.Json, "images");
    if (Reply.ErrCode != 0 || !Save || !Images) {
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
        return _FailSave(ESolutionNotice::LogoFailed, &Reply);
    }
    Save->Logo = JsonUtil::FindString(*Images, "path").value_or(Save->Logo);
    UploadSolution(Save);
}

void USolutionModule::UploadSolution(const std::shared_ptr<SolutionSaveResponse>& Save)
{
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Uploading);
    // An empty text is a script that failed: it must never replace the server's file.
    const QString Text = _SerializeSolution();
    bChangedDuringUpload = false;
    if (Text.isEmpty()) {
        Log(ELogLevel::Error, "the script gave no document");
        return _FailSave(ESolutionNotice::UploadFailed);
    }
    const UMainGameInstance& Game = *UMainGameInstance::Get();
    StringMap<QString> Parameters;
    QString Action;
    if (Save->bNewFile || Game.IsNewSolution()) {
        const QString DirId = Save->bNewFile ? Save->DirId : Game.SolutionDirId;
        const QString Name = Save->bNewFile ? Save->Name : Game.SolutionName;
        if (Name.isEmpty()) {
            Log(ELogLevel::Error, "no name");
            return _FailSave(ESolutionNotice::UploadFailed);
        }
        Action = "Velora-fileCreate";
        Parameters = {{"dir_id", DirId.isEmpty() ? RootSolutionDir : DirId},
                      {"name", Name},
                      {"logo", Save->Logo},
                      {"file", Text},
                      {"zip_type", "gzip"}};
    } else {
        if (Game.IsSolutionIdEmpty()) {
            Log(ELogLevel::Error, "no solution id");
            return _FailSave(ESolutionNotice::UploadFailed);
        }
        Action = "Velora-fileUpdate";
        Parameters = {{"file_id", Game.SolutionFileId}, {"logo", Save->Logo}, {"file", Text}};
    }
    NetHelper::Get()
        ->NewRequest(Action, {}, NetHelper::MapToJsonString(Parameters), Save)
        ->OnCall.Bind(this, &USolutionModule::UploadSolutionCallback);
}

void USolutionModule::UploadSolutionCallback(NetResponse& Reply)
{
    const std::shared_ptr<SolutionSaveResponse> Save = AsSave(Reply);
    const Json* Files = JsonUtil::FindObject(Reply.Json, "files");
    const std::optional<QString> FileId = Files ? JsonUtil::FindString(*Files, "file_id") : std::nullopt;
    if (Reply.ErrCode == NotFoundError && Save && !Save->bNewFile && !UMainGameInstance::Get()->IsNewSolution()) {
        // Another designer's shared solution, or one deleted since it was opened: trying again cannot help, a new
        // file of the user's own can.
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
        bFirstSave = true;
        return _FailSave(ESolutionNotice::NotOwned);
    }
    if (Reply.ErrCode != 0 || !Save || !FileId || FileId->isEmpty()) {
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
        return _FailSave(ESolutionNotice::UploadFailed, &Reply);
    }
    bUploading = false;
    if (Save->bNewFile && !bFirstSave) {
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::SavedAs);
        return;
    }
    UMainGameInstance& Game = *UMainGameInstance::Get();
    const QString Title = Save->bNewFile ? Save->Name : Game.SolutionName;
    ClearSolutionInfo();
    Game.SolutionFileId = *FileId;
    Game.SolutionTitle = Title;
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Saved);
    // What changed after the text was taken is not in the file, so it is still unsaved, and cached under the new id.
    if (bChangedDuringUpload) {
        FinishCache(false);
        return;
    }
    FinishCache(true);
    UStackModule::Get()->SignSaved();
}

void USolutionModule::_FailSave(ESolutionNotice Notice, const NetResponse* Reply)
{
    SaveFailReason = Reply && Reply->bSuccess && Reply->ErrCode != 0 ? Reply->ErrMsg.trimmed() : QString();
    OnSolutionNotice.ExecuteIfBound(Notice);
    bUploading = false;
    FinishCache(false);
}
