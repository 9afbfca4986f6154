#include "Module/Startup/MainLoadProxy.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Script/TypeScriptHelper.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/User/UserHelper.h"

namespace {

constexpr int FramesBetweenStages = 2;

} // namespace

std::shared_ptr<MainLoadProxy> MainLoadProxy::Start(AMainGameMode& GameMode, Delegate<void()> OnFinished)
{
    auto Loader = std::make_shared<MainLoadProxy>(GameMode, std::move(OnFinished));
    Loader->_Schedule(&MainLoadProxy::Load_AppInit);
    return Loader;
}

MainLoadProxy::MainLoadProxy(AMainGameMode& InGameMode, Delegate<void()> InOnFinished)
    : GameMode(InGameMode), OnFinished(std::move(InOnFinished))
{
}

void MainLoadProxy::Load_AppInit()
{
    if (!AMainCharacter::Get()) {
        Log(ELogLevel::Notice, "character no create");
        return _Schedule(&MainLoadProxy::Load_AppInit);
    }
    TypeScriptHelper::Get()->Start();
    QString Version;
    UTypeScriptChannelSolution::Get()->OnGetVersion.ExecuteIfBound(0, Version);
    Log(ELogLevel::Version, Version);
    if (const std::optional<FVersion> Parsed = FVersion::Parse(Version))
        UMainGameInstance::Get()->AppVersion = *Parsed;

    AMainCharacter::Get()->Init();
    USettingModule::Get()->Init();
    UMainGameInstance::Get()->bShowUpdate = HiddenSettings::IsOn(ESettingHideVar::ShowUpdate);
    _Report(LoadProgress::AppReady);
    GameMode.bCanBuildView = true;
    Log(ELogLevel::Milestone);
}

void MainLoadProxy::StartSolutionLoad(std::uint8_t Code)
{
    Log(ELogLevel::Milestone, static_cast<int>(Code));
    if (Code >= LoadStart::DiscardCache) {
        LoadCacheFile(Code == LoadStart::RestoreCache);
    } else if (Code == LoadStart::Solution) {
        _Schedule(&MainLoadProxy::Load_Solution);
    } else if (Code == LoadStart::WithUserConfig) {
        Load_UserConfig();
    } else {
        Log(ELogLevel::Error);
    }
}

void MainLoadProxy::Load_UserConfig()
{
    _Report(LoadProgress::UserConfig);
    USettingModule& Settings = *USettingModule::Get();
    if (int Result = 0; Settings.CheckNeedLoadUserConfig(Result))
        Settings.LoadUserConfig().Bind(shared_from_this(), &MainLoadProxy::Load_CheckUserConfig);
    else if (Result > 0)
        _Report(static_cast<std::uint8_t>(LoadProgress::UserConfigError + Result));
    else
        _Schedule(&MainLoadProxy::Load_Solution);
}

void MainLoadProxy::Load_CheckUserConfig(NetResponse& Reply)
{
    if (Reply.ErrCode <= USettingModule::PayloadErrorBase) {
        const int Result = USettingModule::PayloadErrorBase - Reply.ErrCode;
        _Report(static_cast<std::uint8_t>(LoadProgress::UserConfigError + Result));
        return;
    }
    if (Reply.ErrCode != 0)
        USettingModule::Get()->FallBackToLocalUserConfig(Reply.ErrCode);
    _Schedule(&MainLoadProxy::Load_Solution);
}

void MainLoadProxy::Load_Solution()
{
    _Report(LoadProgress::Solution);
    UInputModule::SortWorkNotice();
    LoadCacheFile(false);
}

void MainLoadProxy::LoadCacheFile(bool /*bRestore*/)
{
    _Report(LoadProgress::CacheFile);
    UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound({});
    _Schedule(&MainLoadProxy::Load_Heart);
}

void MainLoadProxy::Load_Heart()
{
    if (UserHelper& User = *UserHelper::Get(); !User.bShareMode)
        User.StartUserHeart().Bind(&GameMode, &AMainGameMode::ReloadLevel);
    _Schedule(&MainLoadProxy::Load_Work);
}

void MainLoadProxy::Load_Work()
{
    _Report(LoadProgress::Work);
    USceneModule::Get()->ActivateWork();
    _Schedule(&MainLoadProxy::Load_End);
}

void MainLoadProxy::Load_End()
{
    _Report(LoadProgress::Done);
    OnFinished.ExecuteIfBound();
    Log(ELogLevel::Milestone);
}

void MainLoadProxy::_Schedule(Stage Next, std::source_location Caller)
{
    CallLater(Delay::Frames(FramesBetweenStages), {shared_from_this(), Next}, Caller);
}

void MainLoadProxy::_Report(std::uint8_t Progress) const
{
    GameMode.OnLoadProgress.ExecuteIfBound(Progress);
}
