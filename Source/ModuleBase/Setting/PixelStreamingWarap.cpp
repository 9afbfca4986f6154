#include "ModuleBase/Setting/PixelStreamingWarap.h"

#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Streaming/PixelStreamingModule.h"
#include "Platform/Streaming/SignallingServer.h"
#include "Platform/World/Engine.h"

UPixelStreamingWarap::UPixelStreamingWarap() = default;

UPixelStreamingWarap::~UPixelStreamingWarap()
{
    StopStreaming();
    Signalling.reset();
}

void UPixelStreamingWarap::StartSignalling()
{
    if (Signalling && Signalling->IsRunning())
        return;
    bUseExternalSignallingServer = false;
    Signalling = std::make_shared<SignallingServer>();
    Signalling->Launch(
        {Paths::Combine(Paths::BinaryDir(), "velora-service"),
         {"signalling", QString("--HttpPort=%1").arg(ViewerPort), QString("--StreamerPort=%1").arg(StreamerPort)}});
}

void UPixelStreamingWarap::StartStreaming()
{
    if (Streamer)
        return;
    std::shared_ptr<PixelStreamer> Found;
    for (int Index = 0; Index < MostStreamers; ++Index) {
        const QString Id = QString::number(Index);
        if (std::shared_ptr<PixelStreamer> Existing = PixelStreamingModule::FindStreamer(Id)) {
            // Every identifier taken: the last one's streamer serves.
            if (Index == MostStreamers - 1)
                Found = std::move(Existing);
            continue;
        }
        Found = PixelStreamingModule::CreateStreamer(Id);
        break;
    }
    if (!Found)
        return;
    Streamer = Found;
    // The viewer sees the window as the designer does: the picture and the interface on it.
    if (Engine* Running = Engine::Get())
        Streamer->SetFrameSource([Running] { return Running->GetWindow().grab().toImage(); });
    Streamer->SetSignallingServerUrl(QString("ws://%1:%2").arg(SignallingServerIP).arg(StreamerPort));
    // The service takes a streamer only with its owner's login.
    if (const NetHelper* Net = NetHelper::Get())
        Streamer->SetSignallingCookie(Net->CookieForHost(SignallingServerIP));
    Streamer->StartStreaming();
}

void UPixelStreamingWarap::StopSignalling()
{
    if (const std::shared_ptr<SignallingServer> Stopped = std::exchange(Signalling, nullptr))
        Stopped->Stop();
}

void UPixelStreamingWarap::StopStreaming()
{
    if (!Streamer)
        return;
    if (!bUseExternalSignallingServer)
        StopSignalling();
    Streamer->SetFrameSource({});
    Streamer->StopStreaming();
    Streamer.reset();
}
