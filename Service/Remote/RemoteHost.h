#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class SignallingSession;

// Hands out the ports of remote viewing: one pair for each user key, opened at the first request and kept for as
// long as its streamer streams. Any number of threads may call it at once.
class RemoteHost {
public:
    explicit RemoteHost(bool bLocalStreamerOnly);
    ~RemoteHost();

    // The viewer port of the key's session, opened when the key has none; nothing when no ports are free.
    std::optional<int> Create(const std::string& UserKey);

    // A user id, or a share key: letters, digits, "-" and "_", at most 64.
    static bool IsValidKey(const std::string& UserKey);

    // Each holds two ports and a thread.
    static constexpr std::size_t MostSessions = 32;

private:
    std::unique_ptr<SignallingSession> OpenSession(const std::string& UserKey);

    const bool bLocalStreamerOnly;
    std::mutex Lock;
    std::map<std::string, std::unique_ptr<SignallingSession>> Sessions;
    // So that a key that streams again gets its old port back while that is free.
    std::map<std::string, int> LastPorts;
};
