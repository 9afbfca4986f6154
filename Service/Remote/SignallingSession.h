#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct FSignallingPorts {
    // The viewers' page and their signalling share this port.
    std::uint16_t Viewer = 0;
    std::uint16_t Streamer = 0;
};

struct FSignallingSettings {
    FSignallingPorts Ports;
    // A service that listens on loopback alone takes a streamer only from its own machine.
    bool bLocalStreamerOnly = true;
    // A session that no streamer reaches in this time ends.
    std::chrono::milliseconds StreamerWait{std::chrono::seconds(60)};
    // Given the Cookie header of a streamer's request; when set, a streamer that it refuses is turned away.
    std::function<bool(const std::string& Cookie)> AdmitsStreamer;
    // Off, it waits for the next streamer in place of ending; a server that someone started by hand does that.
    bool bEndsWithStreamer = true;
};

// One streamer and the browsers that watch it. The streamer offers each viewer a connection; offers, answers and
// network candidates pass through here unchanged, and the picture goes straight from the streamer to the browser.
// Both ports listen on every address of the machine, only while the session lasts, on a thread of its own.
class SignallingSession {
public:
    // Null when either port is taken.
    static std::unique_ptr<SignallingSession> Open(const FSignallingSettings& Settings);
    // Closes both ports and every connection.
    ~SignallingSession();

    // Once the streamer has left, or never came; both ports are closed then.
    bool HasEnded() const;
    const FSignallingPorts& GetPorts() const;

    static constexpr int MostViewers = 8;

private:
    struct FState;
    explicit SignallingSession(std::unique_ptr<FState> InState);
    std::unique_ptr<FState> State;
};
