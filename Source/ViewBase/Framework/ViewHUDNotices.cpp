#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/User/UserHelper.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Framework/Toast/WaftMessageView.h"
#include "ViewBase/Framework/ViewHUD.h"

namespace {

const FText SavingTitle{"ViewHUD", "Saving", "正在保存方案"};
// The service's reason follows these words.
const QString LogoFailedWords = "方案封面上传失败，方案未能保存：";
const QString SaveFailedWords = "方案保存失败：";

constexpr float LogoProgress = 0.1f;
constexpr float UploadProgress = 0.5f;
constexpr float UserConfigProgress = 0.4f;
constexpr float LogoutProgress = 0.8f;

FText GetLeavingTitle(ESolutionNextType Next)
{
    return Next == ESolutionNextType::Close ? FText{"ViewHUD", "Closing", "正在退出"}
                                            : FText{"ViewHUD", "LoggingOut", "正在退出登录"};
}

} // namespace

void AViewHUD::SolutionNotice(ESolutionNotice Notice)
{
    const auto EndSaving = [this](EWaftMessageType Toast) {
        _CloseProgress();
        ShowWaftMessage(Toast);
    };
    // Once a save has been done, what was said of a name it lacked, or of a save that failed, holds no longer.
    const auto EndGoodSave = [&](EWaftMessageType Toast) {
        for (const EWaftMessageType Gone : {EWaftMessageType::SolutionNameNull, EWaftMessageType::SolutionLogoError,
                                            EWaftMessageType::SolutionSaveError, EWaftMessageType::SolutionNotOwned})
            HideWaftMessage(Gone);
        if (WaftMessage)
            for (const QString& Failed : {LogoFailedWords, SaveFailedWords})
                WaftMessage->RemoveMessagesStartingWith(Failed);
        EndSaving(Toast);
    };
    // With the service's reason, such as a full disk, where it gave one.
    const auto EndFailedSave = [&](EWaftMessageType Toast, const QString& Failed) {
        const QString& Reason = USolutionModule::Get()->SaveFailReason;
        if (Reason.isEmpty())
            return EndSaving(Toast);
        _CloseProgress();
        ShowCustomMessage(EWaftMessageLevelType::Error, Failed + Reason);
    };
    switch (Notice) {
    case ESolutionNotice::NothingToSave:
        return ShowWaftMessage(EWaftMessageType::SolutionNoChange);
    case ESolutionNotice::NameNeeded:
        Main->ShowPopup(EViewPopupType::SolutionSave);
        return;
    case ESolutionNotice::Leave:
        return OutForUserConfig(USolutionModule::Get()->NextData->Type);
    case ESolutionNotice::LogoUploading:
        return _SetProgress(SavingTitle, LogoProgress, {"ViewHUD", "UploadLogo", "正在上传封面"});
    case ESolutionNotice::LogoFailed:
        return EndFailedSave(EWaftMessageType::SolutionLogoError, LogoFailedWords);
    case ESolutionNotice::Uploading:
        return _SetProgress(SavingTitle, UploadProgress, {"ViewHUD", "UploadSolution", "正在上传方案"});
    case ESolutionNotice::UploadFailed:
        return EndFailedSave(EWaftMessageType::SolutionSaveError, SaveFailedWords);
    case ESolutionNotice::Saved:
        return EndGoodSave(EWaftMessageType::SolutionSaveOK);
    case ESolutionNotice::SavedAs:
        return EndGoodSave(EWaftMessageType::SolutionSaveAsOK);
    case ESolutionNotice::CacheDamaged:
        return ShowWaftMessage(EWaftMessageType::SolutionCacheDamaged);
    case ESolutionNotice::Refused:
        return ShowCustomMessage(EWaftMessageLevelType::Error,
                                 QString("未能打开方案：") + USolutionModule::Get()->RefusedReason);
    case ESolutionNotice::NotOwned:
        EndSaving(EWaftMessageType::SolutionNotOwned);
        Main->ShowPopup(EViewPopupType::SolutionSave);
        return;
    }
}

// Saved work quits at once; unsaved work is asked about once, in words that say what would be lost.
void AViewHUD::GameOnClose()
{
    if (bCloseInProgress)
        return;
    bCloseInProgress = true;
    USolutionModule::Get()->CheckSaveNext(
        std::make_shared<SolutionNextData>(SolutionNextData{.Type = ESolutionNextType::Close}));
}

void AViewHUD::ConfirmNoSave()
{
    const std::shared_ptr<SolutionNextData>& Next = USolutionModule::Get()->NextData;
    const bool bClosing = Next && Next->Type == ESolutionNextType::Close;
    const EViewConfirmButtonType Leave =
        bClosing ? EViewConfirmButtonType::CloseGame : EViewConfirmButtonType::SaveCancel;
    FConfirmResult& Result = ShowConfirm(bClosing ? EViewConfirmType::CloseGame : EViewConfirmType::SolutionNoSave);
    // A dialog that this one replaces is answered first, and may have cleared the flag.
    bCloseInProgress |= bClosing;
    Result.Bind(this, [this, Leave](UConfirmView& Confirm, bool& /*bClose*/) {
        if (Confirm.GetButtonType() == Leave) {
            USolutionModule::Get()->FinishCache(true);
            USolutionModule::Get()->DoNext();
        } else
            bCloseInProgress = false;
    });
}

void AViewHUD::OutForUserConfig(ESolutionNextType Next)
{
    USettingModule& Settings = *USettingModule::Get();
    if (!Settings.CheckNeedSaveUserConfig())
        return _Leave(Next);
    _SetProgress(GetLeavingTitle(Next), UserConfigProgress, {"ViewHUD", "CloseUserConfig", "正在保存配置"});
    Settings.UploadUserConfig().Bind(this, std::bind_front(&AViewHUD::OutForUserConfigOnCallback, this, Next));
}

void AViewHUD::OutForUserConfigOnCallback(ESolutionNextType Next, const NetResponse& Reply)
{
    if (Reply.ErrCode != 0)
        Log(ELogLevel::Error, Reply.ErrCode, Reply.ErrMsg);
    _Leave(Next);
}

void AViewHUD::_Leave(ESolutionNextType Next)
{
    if (Next == ESolutionNextType::Close)
        return AMainGameMode::Get()->QuitGame();
    // After a failed heartbeat there is no sign-in to end, and a logout would never be answered.
    if (!UserHelper::Get()->IsSignedIn())
        return _FinishLogout();
    _SetProgress(GetLeavingTitle(Next), LogoutProgress, {"ViewHUD", "Logout", "正在通知服务器"});
    UserHelper::Get()->Logout().Bind(this, &AViewHUD::LogoutOnCallback);
}

void AViewHUD::LogoutOnCallback(const NetResponse& Reply)
{
    if (!UserHelper::Get()->IsSignedIn())
        return _FinishLogout();
    _CloseProgress();
    // The local copy went when the designer chose not to save; they stay with the work, which needs it again.
    USolutionModule::Get()->KeepUnsavedWork();
    ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
}

void AViewHUD::_FinishLogout()
{
    USettingModule::Get()->CancelAutoLogin();
    USolutionModule::ClearSolutionInfo();
    AMainGameMode::Get()->ReloadLevel();
}

void AViewHUD::_SetProgress(const FCaption& Title, float Progress, const FCaption& Info)
{
    if (auto* ProgressView = Cast<UProgressView>(Main->ShowPopup(EViewPopupType::Progress))) {
        ProgressView->Init(Title);
        ProgressView->SetProgress(Progress, Info);
    }
}

void AViewHUD::_CloseProgress() const
{
    Main->ClosePopup(EViewPopupType::Progress);
}
