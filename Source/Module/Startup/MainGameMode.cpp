#include "Module/Startup/MainGameMode.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/ScriptModule.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainLoadProxy.h"
#include "Module/Video/VideoModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Environment/EnvironmentContent.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Resource/ThumbnailModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/World/Engine.h"

AMainGameMode::AMainGameMode()
{
    DefaultPawnClass = FProjectClasses::Make<AMainCharacter>;
}

void AMainGameMode::StartSolutionLoad(std::uint8_t Code)
{
    if (const std::shared_ptr<MainLoadProxy> Loader = LoadProxy)
        Loader->StartSolutionLoad(Code);
    else
        Log(ELogLevel::Error, "no loader", static_cast<int>(Code));
}

void AMainGameMode::QuitGame()
{
    Engine::Get()->RequestQuit();
}

void AMainGameMode::ReloadLevel()
{
    USettingModule::Get()->FlushUserConfigChange();
    Engine::Get()->RequestLevelReload();
}

template <class Manager>
void AMainGameMode::_CreateManager()
{
    CreateComponent<Manager>()->RegisterComponent();
}

void AMainGameMode::BeginPlay()
{
    AGameModeBase::BeginPlay();
    SetGlobal(this);
    // The environment finds the level's lights when it begins play.
    EnvironmentContent::SpawnLevelLights(*GetWorld());

    // Each begins play before the next is made, and they tick in this order.
    _CreateManager<UCanvasModule>();
    _CreateManager<UCenterModule>();
    _CreateManager<UCustomModule>();
    _CreateManager<UDelayCallModule>();
    _CreateManager<UDesignModule>();
    _CreateManager<UElementModule>();
    _CreateManager<UInputModule>();
    _CreateManager<ULibraryModule>();
    _CreateManager<UOutlineModule>();
    _CreateManager<UPhotoModule>();
    _CreateManager<USceneModule>();
    _CreateManager<UResourceModule>();
    _CreateManager<USceneToolModule>();
    _CreateManager<UScriptModule>();
    _CreateManager<USettingModule>();
    _CreateManager<USolutionModule>();
    _CreateManager<UThumbnailModule>();
    _CreateManager<UVideoModule>();
    _CreateManager<UStackModule>();
    _CreateManager<UHomeModule>();
    // Its begin play finds the resource manager.
    _CreateManager<UEnvironmentModule>();

    UStackModule::Get()->OnSolutionChange().Add(USolutionModule::Get(), &USolutionModule::SignSolutionChange);
    UInputModule::Get()->GetThroughActors.Bind(UElementModule::Get(), &UElementModule::GetThroughActors);
    BindEnvironment();
    NetHelper::Get()->RestartPolls();
    LoadProxy = MainLoadProxy::Start(*this, {this, [this] { LoadProxy.reset(); }});
}

// The render values live in the user's configuration, the others in the solution.
void AMainGameMode::BindEnvironment()
{
    UEnvironmentModule& Environment = *UEnvironmentModule::Get();
    USettingModule& Settings = *USettingModule::Get();
    Settings.OnGetRenderParamList.Bind(&Environment, &UEnvironmentModule::GetRenderParamList);
    Settings.OnNoticeRenderParamList.Bind(&Environment, &UEnvironmentModule::ApplyRenderParamList);
    Environment.OnRenderValueChange.Bind(&Settings, &USettingModule::UserConfigChange);
    Environment.OnSolutionValueEdit.Bind(UStackModule::Get(), [] { UStackModule::Get()->MarkUnrecordedChange(); });
}

void AMainGameMode::EndPlay()
{
    LoadProxy.reset();
    USettingModule::Get()->FlushUserConfigChange();
    USettingModule::Get()->SaveShareSetting();
    AGameModeBase::EndPlay();
    SetGlobal(nullptr);
}
