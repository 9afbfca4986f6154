#pragma once

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SignallingSession;

// Hands out the ports of remote viewing: one pair for each signed-in user and key, opened at the first request and
// kept for as long as its streamer streams. A key keeps its ports from one run of the service to the next while they
// are free, so the address that a viewer holds still leads to the stream. Only the streamer of the user who owns the
// session may join it, and a session of one user is never another's. Any number of threads may call it at once.
class RemoteHost {
public:
    // Whose login a Cookie header carries; nothing for none.
    using FUserFinder = std::function<std::optional<qint64>(const std::string& CookieHeader)>;

    struct FKnownPort {
        qint64 Owner = 0;
        std::string UserKey;
        int Port = 0;
    };
    // Where the viewer port of each key is kept between runs.
    struct FPortBook {
        std::function<std::optional<int>(qint64 Owner, const std::string& UserKey)> Recall;
        std::function<void(const FKnownPort& Known)> Remember;
    };

    RemoteHost(bool bLocalStreamerOnly, FUserFinder FindUser, FPortBook Book = {});
    ~RemoteHost();

    // Opens again, on their own ports, the sessions of keys that streamed before a restart, for their streamers to
    // come back to; a session whose streamer does not come ends as any other.
    void Reopen(const std::vector<FKnownPort>& Known);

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
    std::unique_ptr<SignallingSession> OpenOn(const FSessionKey& Key, int Port) const;

    const bool bLocalStreamerOnly;
    const FUserFinder FindUser;
    const FPortBook Book;
    std::mutex Lock;
    std::map<FSessionKey, std::unique_ptr<SignallingSession>> Sessions;
    // So that a key that streams again gets its old port back while that is free.
    std::map<FSessionKey, int> LastPorts;
};
