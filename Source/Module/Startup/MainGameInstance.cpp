#include "Module/Startup/MainGameInstance.h"

#include "Module/Script/TypeScriptHelper.h"
#include "Module/Startup/Installer.h"
#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/World/Engine.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

namespace {

constexpr float WindowSaveDelaySeconds = 5;

} // namespace

void UMainGameInstance::Init()
{
    SetGlobal(this);
    Saves = std::make_shared<SaveHelper>();
    Saves->ParseHideVar();
    Logs = std::make_shared<LogHelper>();
    // The first event of every log is this call site alone: a reader of the file starts from it.
    Log(ELogLevel::Milestone);
    Net = std::make_shared<NetHelper>();
    User = std::make_shared<UserHelper>();
    TSSlot = std::make_shared<UTypeScriptHelperSlot>();
    Script = std::make_shared<TypeScriptHelper>(*TSSlot);
    FDistanceFieldHelperModule::StartupModule();

    _RestoreWindowState();
}

void UMainGameInstance::Shutdown()
{
    Installer::StartIfVerified(Saves->GetFilePath(EFileKind::Installer),
                               Installer::MakeArguments(bShowUpdate, bForceUpdate));
    SetGlobal(nullptr);
    // The levels are gone, and with them every mesh: what is still building is only cancelled.
    FDistanceFieldHelperModule::ShutdownModule();
    // The script may use every other service until it has ended.
    Script.reset();
    TSSlot.reset();
    // The transfers end first, since a listener on their thread may still log.
    Net.reset();
    Logs.reset();
    User.reset();
    Saves.reset();
}

void UMainGameInstance::CheckSaveRoot()
{
    if (!SaveRootCall.Restart())
        SaveRootCall = CallLater(Delay::Seconds(WindowSaveDelaySeconds), {this, &UMainGameInstance::SaveWindowState});
}

void UMainGameInstance::SaveWindowState()
{
    const GameWindow& Window = Engine::Get()->GetWindow();
    WindowState = Window.isFullScreen() ? FullScreen : Window.isMaximized() ? Maximized : Plain;
    WindowJson["State"] = WindowState;
    // In the other states the file keeps the size of the last plain window.
    if (WindowState == Plain) {
        WindowJson["X"] = Window.width();
        WindowJson["Y"] = Window.height();
    }
    SaveHelper::WriteFile(Saves->GetFilePath(EFileKind::Root), JsonUtil::ToPrettyText(WindowJson));
}

void UMainGameInstance::_RestoreWindowState()
{
    if (QString Text; SaveHelper::ReadFile(Saves->GetFilePath(EFileKind::Root), Text))
        WindowJson = JsonUtil::ParseObject(Text).value_or(Json::object());
    WindowState = JsonUtil::FindInt(WindowJson, "State").value_or(WindowState);
    for (const auto& [Name, Length] : {std::pair{"X", &WindowX}, {"Y", &WindowY}})
        if (const int Stored = JsonUtil::FindInt(WindowJson, Name).value_or(0); Stored > 0)
            *Length = Stored;
    Engine::Get()->GetWindow().ApplyResolution(
        {WindowX, WindowY}, WindowState == FullScreen ? EWindowMode::WindowedFullscreen : EWindowMode::Windowed);
}
