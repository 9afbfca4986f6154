#include "Module/Solution/SolutionModule.h"

#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"

#include <QDateTime>
#include <QFile>

namespace {

// An edit reaches the local copy this long after it was made, however the designer goes on editing: the edits of
// that second are written together.
constexpr float CacheDelaySeconds = 1;

const QString CacheIdKey = "ID";
const QString CacheDataKey = "Data";

bool IsNeedSave()
{
    const UStackModule* Stack = UStackModule::Get();
    return Stack && Stack->IsNeedSave();
}

} // namespace

void USolutionModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    for (const auto& [Action, Handler] : {std::pair{EInputActionType::SolutionSaveAs, &USolutionModule::SaveAsOnInput},
                                          {EInputActionType::SolutionSave, &USolutionModule::SaveOnInput}}) {
        if (UInputFunction* Function = UInputModule::Get()->NewFunction(Action, InputEvent::Release))
            Function->OnInput.Bind(this, [this, Handle = Handler](int) { (this->*Handle)(); });
        else
            Log(ELogLevel::Error, static_cast<int>(Action));
    }
}

void USolutionModule::SaveOnInput()
{
    if (!IsNeedSave()) {
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::NothingToSave);
        return;
    }
    const UMainGameInstance& Game = *UMainGameInstance::Get();
    // A restored "NEW" solution has lost the name that its first save needs, so it is asked for again.
    const bool bHasIdentity = !Game.IsSolutionIdEmpty() && !(Game.IsNewSolution() && Game.SolutionName.isEmpty());
    if (bHasIdentity) {
        SaveSolution();
        return;
    }
    bFirstSave = true;
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::NameNeeded);
}

void USolutionModule::SaveAsOnInput()
{
    bFirstSave = false;
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::NameNeeded);
}

bool USolutionModule::CheckSaveNext(std::shared_ptr<SolutionNextData> Next)
{
    using enum ESolutionNextType;
    if (Next->Type == OpenFile && Next->Data.isEmpty()) {
        bFetching = true;
        const QString Body = NetHelper::MapToJsonString({{"file_id", Next->FileId}});
        NetHelper::Get()
            ->NewRequest("Velora-fileDetail", {}, Body)
            ->OnCall.Bind(this, [this, Next](NetResponse& Reply) { FetchedOnCallback(Reply, Next); });
        return true;
    }
    if ((Next->Type == OpenFile || Next->Type == OpenShare) && !IsOpenable(Next->Data))
        return false;
    NextData = std::move(Next);
    if (bSaveEnabled && IsNeedSave())
        OnConfirmNoSave.ExecuteIfBound();
    else
        DoNext();
    return true;
}

void USolutionModule::FetchedOnCallback(NetResponse& Reply, const std::shared_ptr<SolutionNextData>& Next)
{
    bFetching = false;
    if (Reply.ErrCode != 0) {
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
        RefusedReason = Reply.ErrMsg.isEmpty() ? QString("服务器未能给出这个方案") : Reply.ErrMsg;
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Refused);
        return;
    }
    const Json* Files = JsonUtil::FindObject(Reply.Json, "files");
    Next->Data = Files ? JsonUtil::FindString(*Files, "file").value_or("") : QString();
    if (Next->Data.isEmpty()) {
        Log(ELogLevel::Error, Reply.Content.left(200));
        RefusedReason = "服务器的回复里没有这个方案";
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Refused);
        return;
    }
    CheckSaveNext(Next);
}

bool USolutionModule::IsOpenable(const QString& Text)
{
    QString Reason;
    if (Text.isEmpty())
        Reason = "方案是空的";
    else if (!UTypeScriptChannelSolution::Get()->OnCheckSolution.ExecuteIfBound(Text, Reason))
        Reason = "方案文件已损坏";
    if (Reason.isEmpty())
        return true;
    Log(ELogLevel::Error, Reason);
    RefusedReason = Reason;
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Refused);
    return false;
}

void USolutionModule::DoNext()
{
    using enum ESolutionNextType;
    if (!NextData)
        return;
    if (NextData->Type == Close || NextData->Type == Logout) {
        OnSolutionNotice.ExecuteIfBound(ESolutionNotice::Leave);
        return;
    }
    UMainGameInstance& Game = *UMainGameInstance::Get();
    Game.SolutionFileId = NextData->FileId;
    Game.SolutionFileText = NextData->Type == OpenShare || NextData->Type == OpenFile ? NextData->Data : QString();
    // A server file's text is read once: a later level asks the server for what was saved since.
    Game.bFileTextOnce = NextData->Type == OpenFile;
    if (NextData->Type == New) {
        Game.SolutionDirId = NextData->DirId;
        Game.SolutionName = NextData->Name;
    }
    Game.SolutionTitle = NextData->Name;
    AMainGameMode::Get()->ReloadLevel();
}

void USolutionModule::ClearSolutionInfo()
{
    UMainGameInstance& Game = *UMainGameInstance::Get();
    for (QString* Text :
         {&Game.SolutionDirId, &Game.SolutionName, &Game.SolutionFileId, &Game.SolutionFileText, &Game.SolutionTitle})
        Text->clear();
}

NetCallback& USolutionModule::RequestFileDetail()
{
    const QString Body = NetHelper::MapToJsonString({{"file_id", UMainGameInstance::Get()->SolutionFileId}});
    const std::shared_ptr<NetRequest> Request = NetHelper::Get()->NewRequest("Velora-fileDetail", {}, Body);
    Request->OnSuccess.Bind(this, &USolutionModule::FileOnCallback);
    return Request->OnCall;
}

// A reply without the solution, or one that the script refuses, is a failed load: the next save must not overwrite
// the server file with a scene that was never opened.
void USolutionModule::FileOnCallback(NetResponse& Reply)
{
    const Json* Files = JsonUtil::FindObject(Reply.Json, "files");
    if (!Files) {
        Log(ELogLevel::Error, Reply.Content.left(200));
        Reply.SetUnreadable();
        return;
    }
    const QString Text = JsonUtil::FindString(*Files, "file").value_or("");
    if (!UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Text)) {
        Log(ELogLevel::Error, Text.size());
        Reply.SetUnreadable();
    }
}

void USolutionModule::SignSolutionChange()
{
    if (!bSaveEnabled)
        return;
    bChangedDuringUpload |= bUploading;
    if (CacheCall.IsRunning())
        return;
    UDelayCallModule::Get()
        ->NewDelayCallHandle(CacheCall, Delay::Seconds(CacheDelaySeconds))
        .Delegate.Bind(this, &USolutionModule::SaveCacheFile);
}

void USolutionModule::SaveCacheFile()
{
    if (CacheFilePath.isEmpty())
        return;
    const QString Data = _SerializeSolution();
    // A script that gave nothing must not replace work that an earlier write kept.
    if (Data.isEmpty() && QFile::exists(CacheFilePath)) {
        Log(ELogLevel::Error, CacheFilePath);
        return;
    }
    const Json Cache = {{CacheIdKey, UMainGameInstance::Get()->SolutionFileId}, {CacheDataKey, Data}};
    if (!SaveHelper::WriteCipherFile(CacheFilePath, JsonUtil::ToText(Cache)))
        Log(ELogLevel::Error, CacheFilePath);
}

void USolutionModule::RemoveCacheFile() const
{
    // A copy that failed to be written on a full disk must not come back once there is space.
    if (SaveHelper* Saves = SaveHelper::Get())
        Saves->ForgetFailedWrite(CacheFilePath);
    QFile::remove(CacheFilePath);
}

void USolutionModule::FinishCache(bool bDelete)
{
    if (!bSaveEnabled || CacheFilePath.isEmpty())
        return;
    std::exchange(CacheCall, {}).Cancel();
    if (bDelete)
        RemoveCacheFile();
    else
        SaveCacheFile();
}

bool USolutionModule::UseCacheFile(bool bUse)
{
    if (CacheFilePath.isEmpty())
        return true;
    UMainGameInstance& Game = *UMainGameInstance::Get();
    QString Text;
    if (bUse) {
        if (std::optional<FSolutionCache> Cache = ReadCacheFile(CacheFilePath)) {
            if (!Cache->FileId.isEmpty())
                Game.SolutionFileId = Cache->FileId;
            Text = Cache->Data;
        } else if (QFile::exists(CacheFilePath)) {
            SetCacheAside();
        }
    }
    const bool bRestoring = !Text.isEmpty();
    // Restored work is kept on the disk until it is saved, and counts as unsaved.
    if (!bRestoring)
        RemoveCacheFile();
    const bool bOpened = UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Text) ||
                         !UTypeScriptChannelSolution::Get()->OnInitSolution.IsBound();
    // A copy that the script refuses would be offered at every start, and deleted once the designer began anew.
    if (bRestoring && !bOpened)
        SetCacheAside();
    if (bRestoring && bOpened)
        UStackModule::Get()->bForceChange = true;
    return bOpened;
}

std::optional<FSolutionCache> USolutionModule::ReadCacheFile(const QString& Path)
{
    QString Stored;
    if (!SaveHelper::ReadCipherFile(Path, Stored))
        return std::nullopt;
    const std::optional<Json> Cache = JsonUtil::ParseObject(Stored);
    const std::optional<QString> Data = Cache ? JsonUtil::FindString(*Cache, CacheDataKey) : std::nullopt;
    if (QString Document; !Data || !UScriptServices::UnpackText(*Data, Document) || !JsonUtil::ParseObject(Document)) {
        Log(ELogLevel::Error, Path, Stored.size());
        return std::nullopt;
    }
    return FSolutionCache{.FileId = JsonUtil::FindString(*Cache, CacheIdKey).value_or(""), .Data = *Data};
}

void USolutionModule::SetCacheAside()
{
    const QString Aside = CacheFilePath + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QFile::remove(Aside);
    if (!QFile::rename(CacheFilePath, Aside))
        Log(ELogLevel::Error, CacheFilePath);
    Log(ELogLevel::Notice, Aside);
    OnSolutionNotice.ExecuteIfBound(ESolutionNotice::CacheDamaged);
}

void USolutionModule::KeepWorkForNextSignIn()
{
    if (!bSaveEnabled || CacheFilePath.isEmpty() || !IsNeedSave())
        return;
    std::exchange(CacheCall, {}).Cancel();
    SaveCacheFile();
    ClearSolutionInfo();
}

void USolutionModule::KeepUnsavedWork()
{
    if (IsNeedSave())
        FinishCache(false);
}

QString USolutionModule::_SerializeSolution()
{
    // The sky, sun and exposure are read when the solution is written, since their edits reach no channel.
    if (const UEnvironmentModule* Environment = UEnvironmentModule::Get()) {
        FEnvironmentSolutionParamList Values;
        Environment->GetSolutionParam(Values);
        UTypeScriptChannelSolution::Get()->OnSaveEnvironment.ExecuteIfBound(Values);
    }
    QString Text;
    if (!UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text))
        Text.clear();
    return Text;
}
