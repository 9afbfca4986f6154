#include "ViewBase/Update/UpdateCheck.h"

#include "Module/Startup/Installer.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Tasks.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/ViewHUD.h"

#include <QFileInfo>

namespace {

const QString ProductFolder = "VeloraCanvas";

QString GetReleaseUrl(const QString& FileName)
{
    QStringList Path{ProductFolder, UMainGameInstance::Get()->AppVersion.Branch, "current", FileName};
    Path.removeAll(QString());
    return NetHelper::Get()->ContentBaseUrl + Path.join('/');
}

QString GetInstallerPath()
{
    return SaveHelper::Get()->GetFilePath(EFileKind::Installer);
}

void AskInTurn(EViewConfirmType Type)
{
    UBaseMainView* Main = UBaseMainView::Get();
    if (!Main)
        return;
    const auto QuitIfAsked = [](UConfirmView& Confirm, bool& /*bClose*/) {
        if (Confirm.GetButtonType() == EViewConfirmButtonType::CloseGame)
            AMainGameMode::Get()->QuitGame();
    };
    Main->WhenNoModalPopup({Main, [=] { ShowConfirm(Type).Bind(Main, QuitIfAsked); }});
}

} // namespace

void UUpdateCheck::StartOnce()
{
    UMainGameInstance* Game = UMainGameInstance::Get();
    if (!std::exchange(Game->bCheckVersion, false) || NetHelper::Get()->ContentBaseUrl.isEmpty())
        return;
    const auto PlainReply = std::make_shared<NetResponse>();
    PlainReply->bParse = false;
    NetHelper::Get()
        ->NewRequest(GetReleaseUrl("version.json"), {}, {}, PlainReply, true)
        ->OnCall.Bind(new UUpdateCheck(Game), &UUpdateCheck::VersionOnCallback);
}

void UUpdateCheck::VersionOnCallback(const NetResponse& Reply)
{
    // A server that publishes no versions, or is out of reach, is nothing to trouble the user with.
    if (Reply.ErrCode != 0)
        return;
    const Json Release = JsonUtil::ParseObject(Reply.Content).value_or(Json());
    const std::optional<FVersion> Version = FVersion::Parse(JsonUtil::FindString(Release, "version").value_or(""));
    if (!Version) {
        Log(ELogLevel::Error, Reply.Url);
        return AskInTurn(EViewConfirmType::VersionError);
    }
    UMainGameInstance& Game = *UMainGameInstance::Get();
    if (!Game.AppVersion.IsOlderThan(*Version))
        return;
    Game.bForceUpdate = JsonUtil::FindBool(Release, "force_update").value_or(false);
    AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::SetupDownload);
    _Download(Installer::GetSignaturePath(GetInstallerPath()), &UUpdateCheck::_DownloadInstaller);
}

void UUpdateCheck::_Download(const QString& LocalPath, void (UUpdateCheck::*Next)())
{
    NetHelper::Get()
        ->NewDownload(GetReleaseUrl(QFileInfo(LocalPath).fileName()), LocalPath)
        ->OnComplete.Add(this, [this, Next](NetResponse& Reply) { Reply.bSuccess ? (this->*Next)() : _Fail(); });
}

void UUpdateCheck::_DownloadInstaller()
{
    _Download(GetInstallerPath(), &UUpdateCheck::_Verify);
}

void UUpdateCheck::_Verify()
{
    Tasks::RunInBackground(
        this, [Path = GetInstallerPath()] { return Installer::Verify(Path); },
        [this](bool bVerified) { bVerified ? _Succeed() : _Fail(); });
}

void UUpdateCheck::_Succeed()
{
    if (!UMainGameInstance::Get()->bForceUpdate)
        return AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::SetupReady);
    AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Warning,
                                       {"UpdateCheck", "Forced", "必须安装的更新已下载，软件将在 5 秒后退出并安装"});
    CoreTicker().Add(this, &UUpdateCheck::_CountDownToQuit);
}

void UUpdateCheck::_Fail()
{
    Log(ELogLevel::Error, "the update could not be fetched");
    QFile::remove(GetInstallerPath());
    QFile::remove(Installer::GetSignaturePath(GetInstallerPath()));
    if (UMainGameInstance::Get()->bForceUpdate)
        AskInTurn(EViewConfirmType::SetupDownloadError);
    else
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::SetupError);
}

void UUpdateCheck::_CountDownToQuit(float DeltaSeconds)
{
    SecondsToQuit -= DeltaSeconds;
    if (SecondsToQuit <= 0)
        AMainGameMode::Get()->QuitGame();
}
