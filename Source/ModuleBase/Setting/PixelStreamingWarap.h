#pragma once

#include "Platform/Core/Object.h"

#include <QString>

#include <memory>

class PixelStreamer;
class SignallingServer;

// Streams the game window, its picture and the interface on it, to the browsers of a signalling server. The streamer
// and the local signalling server are made on demand and dropped when they stop.
class UPixelStreamingWarap : public UObject {
public:
    UPixelStreamingWarap();
    ~UPixelStreamingWarap() override;

    // Launches a signalling server on this machine, with ViewerPort for browsers and StreamerPort for streamers,
    // unless the one launched before still runs.
    void StartSignalling();
    // Sends the window to "ws://SignallingServerIP:StreamerPort". Nothing when a streamer exists already, or when
    // none can be made.
    void StartStreaming();
    void StopSignalling();
    // Also stops the local signalling server, when StartSignalling launched one.
    void StopStreaming();

    QString SignallingServerIP = "127.0.0.1";
    int StreamerPort = 8888;
    int ViewerPort = 80;
    bool bUseExternalSignallingServer = true;

    const std::shared_ptr<PixelStreamer>& GetStreamer() const { return Streamer; }
    bool HasSignallingServer() const { return Signalling != nullptr; }

    static constexpr int MostStreamers = 100;

private:
    std::shared_ptr<PixelStreamer> Streamer;
    std::shared_ptr<SignallingServer> Signalling;
};
