#pragma once

#include "Service/Database/Database.h"
#include "Service/Store/SteadyWallClock.h"

struct FAccount {
    qint64 Id = 0;
    std::string Name;
    std::string PasswordHash;
};

// Names ignore ASCII case. A login is known by a random token, of which only a digest is stored.
namespace Accounts {

// The application names files after its user, so a name holds no separator and no control character.
bool IsValidName(const std::string& Name);

std::optional<FAccount> Find(Transaction& Db, std::string_view Name);

// Nothing when the name is taken.
std::optional<FAccount> Add(Transaction& Db, const std::string& Name, const std::string& PasswordHash);

// A login lasts for a while after its start and its last heartbeat, counted on the clock of NowMs.
// Gives the token.
std::string StartLogin(Transaction& Db, qint64 UserId, qint64 NowMs = SteadyWallClock::ServiceNowMs());
void ExtendLogin(Transaction& Db, std::string_view Token, qint64 NowMs = SteadyWallClock::ServiceNowMs());
void EndLogin(Transaction& Db, std::string_view Token);
std::optional<qint64> FindSignedInUser(Transaction& Db, std::string_view Token,
                                       qint64 NowMs = SteadyWallClock::ServiceNowMs());

} // namespace Accounts
