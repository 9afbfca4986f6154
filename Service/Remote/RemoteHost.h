#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

class SignallingSession;

// Hands out the ports of remote viewing: one pair for each signed-in user and key, opened at the first request and
// kept for as long as its streamer streams. Only the streamer of the user who owns the session may join it, and a
// session of one user is never another's. Any number of threads may call it at once.
class RemoteHost {
public:
    // Whose login a Cookie header carries; nothing for none.
    using FUserFinder = std::function<std::optional<qint64>(const std::string& CookieHeader)>;

    RemoteHost(bool bLocalStreamerOnly, FUserFinder FindUser);
    ~RemoteHost();

    // The viewer port of the owner's session under the key, opened when there is none; nothing when no ports are
    // free or the owner has all the sessions that a user may have.
    std::optional<int> Create(qint64 Owner, const std::string& UserKey);

    // A user id, or a share key: letters, digits, "-" and "_", at most 64.
    static bool IsValidKey(const std::string& UserKey);
    // The owner's own id, or a share key, which names a machine in share mode.
    static bool IsOwnKey(qint64 Owner, const std::string& UserKey);

    // Each holds two ports and a thread.
    static constexpr std::size_t MostSessions = 32;
    // A user's own and a share session.
    static constexpr std::size_t MostSessionsPerUser = 2;

private:
    using FSessionKey = std::pair<qint64, std::string>;
    std::unique_ptr<SignallingSession> OpenSession(const FSessionKey& Key);

    const bool bLocalStreamerOnly;
    const FUserFinder FindUser;
    std::mutex Lock;
    std::map<FSessionKey, std::unique_ptr<SignallingSession>> Sessions;
    // So that a key that streams again gets its old port back while that is free.
    std::map<FSessionKey, int> LastPorts;
};
