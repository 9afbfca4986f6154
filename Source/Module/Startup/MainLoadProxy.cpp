#include "Module/Startup/MainLoadProxy.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Script/TypeScriptHelper.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

#include <QFile>

namespace {

constexpr int FramesBetweenStages = 2;
constexpr float DistanceFieldCheckSeconds = 2.0f;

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

MainLoadProxy::~MainLoadProxy()
{
    SetDistanceFieldBuildsWaitedFor(false);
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
    USceneToolModule::Get()->Init();
    USettingModule::Get()->Init();
    USolutionModule::Get()->LoadShareList();
    UMainGameInstance::Get()->bShowUpdate = HiddenSettings::IsOn(ESettingHideVar::ShowUpdate);
    _Report(LoadProgress::AppReady);
    GameMode.bCanBuildView = true;
    Log(ELogLevel::Milestone, "the application is ready");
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
        Log(ELogLevel::Error, "an unknown start", static_cast<int>(Code));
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
    SetDistanceFieldBuildsWaitedFor(true);
    UInputModule::SortWorkNotice();

    USolutionModule& Solution = *USolutionModule::Get();
    const UserHelper& User = *UserHelper::Get();
    UMainGameInstance& Game = *UMainGameInstance::Get();
    UCustomModule::Get()->InitConfig(User.UserName);
    if (Solution.bSaveEnabled && !User.bShareMode) {
        Solution.CacheFilePath = SaveHelper::Get()->GetUserFilePath(EFileKind::SolutionCache, User.UserName);
        if (Game.IsSolutionIdEmpty() && QFile::exists(Solution.CacheFilePath)) {
            if (USolutionModule::ReadCacheFile(Solution.CacheFilePath))
                return _Report(LoadProgress::CacheFound);
            Solution.SetCacheAside();
        }
    }
    if (Game.IsSolutionIdEmpty() || Game.IsNewSolution())
        return LoadCacheFile(false);
    if (Game.SolutionFileText.isEmpty()) {
        Solution.RequestFileDetail().Bind(shared_from_this(), &MainLoadProxy::LoadFileOnCallback);
        return;
    }
    const QString Text = Game.SolutionFileText;
    if (std::exchange(Game.bFileTextOnce, false))
        Game.SolutionFileText.clear();
    if (!UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Text))
        return _Report(LoadProgress::SolutionError);
    _Schedule(&MainLoadProxy::Load_CheckDistanceField);
}

void MainLoadProxy::LoadFileOnCallback(NetResponse& Reply)
{
    if (Reply.ErrCode != 0)
        return _Report(LoadProgress::SolutionError);
    _Schedule(&MainLoadProxy::Load_CheckDistanceField);
}

void MainLoadProxy::LoadCacheFile(bool bRestore)
{
    _Report(LoadProgress::CacheFile);
    if (!USolutionModule::Get()->UseCacheFile(bRestore))
        return _Report(LoadProgress::SolutionError);
    _Schedule(&MainLoadProxy::Load_CheckDistanceField);
}

// The scene counts as loaded once its meshes have their distance fields and cards.
void MainLoadProxy::Load_CheckDistanceField()
{
    if (!UResourceModule::IsDistanceFieldBuilding())
        return _Schedule(AfterDistanceFields);
    CallLater(Delay::Seconds(DistanceFieldCheckSeconds), {shared_from_this(), &MainLoadProxy::Load_CheckDistanceField});
}

// When the server ends the sign-in, unsaved work goes to the cache before the level closes, to be offered again.
void MainLoadProxy::Load_Heart()
{
    if (UserHelper& User = *UserHelper::Get(); !User.bShareMode)
        User.StartUserHeart().Bind(&GameMode, [Mode = &GameMode] {
            USolutionModule::Get()->KeepWorkForNextSignIn();
            Mode->ReloadLevel();
        });
    _Schedule(&MainLoadProxy::Load_Work);
}

// The scene work shows the first part of the 3D home, whose meshes are then waited for, and builds the rest while
// frames go on; a solution without one opens in the plan, except for a viewer.
void MainLoadProxy::Load_Work()
{
    _Report(LoadProgress::Work);
    USceneModule::Get()->ActivateWork();
    const UHomeModule& Home = *UHomeModule::Get();
    Home.LayerManager->BuildUntilShown();
    if (Home.LayerManager->ElementActors.empty() && !UserHelper::Get()->bShareMode)
        Home.ActivateWork();
    AfterDistanceFields = &MainLoadProxy::Load_End;
    _Schedule(&MainLoadProxy::Load_CheckDistanceField);
}

// The owner drops the loader in the finished notice, so the loader is held until the stage is over.
void MainLoadProxy::Load_End()
{
    const std::shared_ptr<MainLoadProxy> Self = shared_from_this();
    SetDistanceFieldBuildsWaitedFor(false);
    _Report(LoadProgress::Done);
    OnFinished.ExecuteIfBound();
    Log(ELogLevel::Milestone, "the load is done");
}

void MainLoadProxy::_Schedule(Stage Next, std::source_location Caller)
{
    CallLater(Delay::Frames(FramesBetweenStages), {shared_from_this(), Next}, Caller);
}

void MainLoadProxy::_Report(std::uint8_t Progress) const
{
    GameMode.OnLoadProgress.ExecuteIfBound(Progress);
}
