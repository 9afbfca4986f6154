#include "Module/Startup/MainGameMode.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/HomeModule.h"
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
        Log(ELogLevel::Error);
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
    _CreateManager<USceneModule>();
    _CreateManager<USceneToolModule>();
    _CreateManager<UResourceModule>();
    _CreateManager<UThumbnailModule>();
    _CreateManager<UScriptModule>();
    _CreateManager<USettingModule>();
    _CreateManager<USolutionModule>();
    _CreateManager<UVideoModule>();
    _CreateManager<UStackModule>();
    _CreateManager<UHomeModule>();

    UStackModule::Get()->OnSolutionChange().Add(USolutionModule::Get(), &USolutionModule::SignSolutionChange);
    UInputModule::Get()->GetThroughActors.Bind(UElementModule::Get(), &UElementModule::GetThroughActors);
    NetHelper::Get()->RestartPolls();
    LoadProxy = MainLoadProxy::Start(*this, {this, [this] { LoadProxy.reset(); }});
}

void AMainGameMode::EndPlay()
{
    LoadProxy.reset();
    USettingModule::Get()->FlushUserConfigChange();
    USettingModule::Get()->SaveShareSetting();
    AGameModeBase::EndPlay();
    SetGlobal(nullptr);
}
