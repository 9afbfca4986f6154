#include "Common/Desktop/WindowsPlatformUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Setting/RemoteViewing.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Machine.h"
#include "Platform/Desktop/Shell.h"

namespace {

// One picture in five a second is enough to follow the designer, and keeps the stream within an office network.
constexpr const char* StreamCommands[] = {"PixelStreaming.WebRTC.Fps 5", "PixelStreaming.Encoder.MaxQP 30",
                                          "PixelStreaming.WebRTC.MinBitrate 500",
                                          "PixelStreaming.WebRTC.MaxBitrate 3000"};

QString CurrentUserKey()
{
    const UserHelper* User = UserHelper::Get();
    const bool bShareMode = User && User->bShareMode;
    return RemoteViewing::GetUserKey(bShareMode, Machine::GetId(), User ? User->UserId : QString());
}

} // namespace

void USettingModule::StartPixel()
{
    auto Reply = std::make_shared<NetResponse>();
    Reply->bParse = false;
    const std::shared_ptr<NetRequest> Request = NetHelper::Get()->NewRequest(
        RemoteViewing::GetPortRequestAddress(), {}, RemoteViewing::MakePortRequestBody(CurrentUserKey()), Reply);
    Request->OnCall.Bind(this, &USettingModule::StartPixelOnGetPort);
}

void USettingModule::StartPixelOnGetPort(NetResponse& Reply)
{
    const int Port = RemoteViewing::ReadPort(Reply.bSuccess ? Reply.Content.trimmed() : QString());
    if (Port < 1) {
        const QString Own = WindowsPlatformUnit::Get()->GetLocalIPAddress();
        if (Own.isEmpty())
            return Log(ELogLevel::Error, "Remote viewing: no port from the render host, and no address of our own");
        Shell::OpenWebAddress(RemoteViewing::GetLocalViewerAddress(Own));
        return;
    }
    const QString RenderHost = RemoteViewing::GetRenderHost();
    if (!Pixel) {
        for (const char* Command : StreamCommands)
            Console::Execute(Command);
        Pixel = std::make_shared<UPixelStreamingWarap>();
        Pixel->SignallingServerIP = RenderHost;
        Pixel->ViewerPort = Port;
        Pixel->StreamerPort = Port + 1;
        Pixel->StartStreaming();
    }
    Shell::OpenWebAddress(RemoteViewing::GetViewerAddress(RenderHost, Port));
}

void USettingModule::EndPlay()
{
    ManagerComponent::EndPlay();
    if (const std::shared_ptr<UPixelStreamingWarap> Stopped = std::exchange(Pixel, nullptr))
        Stopped->StopStreaming();
}
