#include "Service/Remote/RemoteHost.h"

#include "Service/Remote/SignallingSession.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr int Attempts = 20;

// A port that the system has just found free; the session still has to win it, and the next one too.
int FreePort()
{
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    if (Socket < 0)
        return 0;
    sockaddr_in Address{};
    Address.sin_family = AF_INET;
    socklen_t Length = sizeof(Address);
    int Port = 0;
    if (bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0 &&
        getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
        Port = ntohs(Address.sin_port);
    close(Socket);
    return Port;
}

} // namespace

RemoteHost::RemoteHost(bool bLocalStreamerOnly, FUserFinder FindUser, FPortBook Book)
    : bLocalStreamerOnly(bLocalStreamerOnly), FindUser(std::move(FindUser)), Book(std::move(Book))
{
}

void RemoteHost::Reopen(const std::vector<FKnownPort>& Known)
{
    const std::lock_guard Held(Lock);
    for (const FKnownPort& Each : Known) {
        const FSessionKey Key{Each.Owner, Each.UserKey};
        const auto OwnersSessions =
            std::ranges::count_if(Sessions, [&Key](const auto& Entry) { return Entry.first.first == Key.first; });
        if (Sessions.size() >= MostSessions || static_cast<std::size_t>(OwnersSessions) >= MostSessionsPerUser ||
            Sessions.contains(Key) || !IsValidKey(Each.UserKey) || !IsOwnKey(Each.Owner, Each.UserKey))
            continue;
        LastPorts[Key] = Each.Port;
        if (std::unique_ptr<SignallingSession> Session = OpenOn(Key, Each.Port))
            Sessions[Key] = std::move(Session);
    }
}

RemoteHost::~RemoteHost() = default;

bool RemoteHost::IsValidKey(const std::string& UserKey)
{
    constexpr std::size_t MostKeyLength = 64;
    return !UserKey.empty() && UserKey.size() <= MostKeyLength && std::ranges::all_of(UserKey, [](char Letter) {
        return std::isalnum(static_cast<unsigned char>(Letter)) || Letter == '-' || Letter == '_';
    });
}

bool RemoteHost::IsOwnKey(qint64 Owner, const std::string& UserKey)
{
    return UserKey == std::to_string(Owner) || UserKey.starts_with("Share");
}

std::optional<int> RemoteHost::Create(qint64 Owner, const std::string& UserKey)
{
    const FSessionKey Key{Owner, UserKey};
    const std::lock_guard Held(Lock);
    std::erase_if(Sessions, [](const auto& Entry) { return Entry.second->HasEnded(); });
    if (const auto Open = Sessions.find(Key); Open != Sessions.end())
        return Open->second->GetPorts().Viewer;
    const auto OwnersSessions =
        std::ranges::count_if(Sessions, [Owner](const auto& Entry) { return Entry.first.first == Owner; });
    if (Sessions.size() >= MostSessions || static_cast<std::size_t>(OwnersSessions) >= MostSessionsPerUser)
        return std::nullopt;
    std::unique_ptr<SignallingSession> Session = OpenSession(Key);
    if (!Session)
        return std::nullopt;
    const int Port = Session->GetPorts().Viewer;
    if (LastPorts[Key] != Port && Book.Remember)
        Book.Remember({Owner, UserKey, Port});
    LastPorts[Key] = Port;
    Sessions[Key] = std::move(Session);
    return Port;
}

std::unique_ptr<SignallingSession> RemoteHost::OpenSession(const FSessionKey& Key)
{
    std::optional<int> Last;
    if (const auto Known = LastPorts.find(Key); Known != LastPorts.end())
        Last = Known->second;
    else if (Book.Recall)
        Last = Book.Recall(Key.first, Key.second);
    for (int Attempt = 0; Attempt < Attempts; ++Attempt)
        if (std::unique_ptr<SignallingSession> Session = OpenOn(Key, Attempt == 0 && Last ? *Last : FreePort()))
            return Session;
    return nullptr;
}

std::unique_ptr<SignallingSession> RemoteHost::OpenOn(const FSessionKey& Key, int Port) const
{
    // The streamer's port is the next one, and must exist.
    if (Port < 1 || Port > UINT16_MAX - 1)
        return nullptr;
    FSignallingSettings Settings;
    Settings.Ports = {static_cast<std::uint16_t>(Port), static_cast<std::uint16_t>(Port + 1)};
    Settings.bLocalStreamerOnly = bLocalStreamerOnly;
    Settings.AdmitsStreamer = [FindUser = FindUser, Owner = Key.first](const std::string& Cookie) {
        return FindUser && FindUser(Cookie) == Owner;
    };
    return SignallingSession::Open(Settings);
}
