#include "Service/Store/Accounts.h"

#include "Platform/Core/Config.h"
#include "Service/Store/StarterLibrary.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace Accounts {
namespace {

constexpr int TokenLength = 64;

// Counted from the last heartbeat, and long enough for a laptop that slept through a holiday.
constexpr std::chrono::milliseconds LoginLifetime = std::chrono::days(14);

std::string HashToken(std::string_view Token)
{
    return QCryptographicHash::hash(Token, QCryptographicHash::Sha256).toHex().toStdString();
}

qint64 ExpiryFrom(qint64 NowMs)
{
    return NowMs + LoginLifetime.count();
}

} // namespace

bool IsValidName(const std::string& Name)
{
    static const QRegularExpression Pattern(R"(\A[^/\\\p{Cc}]{1,64}\z)");
    const QString Text = QString::fromStdString(Name);
    return Text == Text.trimmed() && Pattern.match(Text).hasMatch();
}

std::optional<FAccount> Find(Transaction& Db, std::string_view Name)
{
    const std::optional<Json> Row = Db.Row("SELECT id AS number, name, password_hash FROM users WHERE name = ?", Name);
    if (!Row)
        return std::nullopt;
    return FAccount{Row->at("number"), Row->at("name"), Row->at("password_hash")};
}

std::optional<FAccount> Add(Transaction& Db, const std::string& Name, const std::string& PasswordHash)
{
    if (!Db.Run("INSERT OR IGNORE INTO users (name, password_hash) VALUES (?, ?)", Name, PasswordHash))
        return std::nullopt;
    std::optional<FAccount> Account = Find(Db, Name);
    if (Account)
        StarterLibrary::SeedUser(Db, Account->Id);
    return Account;
}

std::string StartLogin(Transaction& Db, qint64 UserId, qint64 NowMs)
{
    std::string Token = Config::RandomText(TokenLength).toStdString();
    Db.Run("DELETE FROM logins WHERE expires <= ?", NowMs);
    Db.Run("INSERT INTO logins VALUES (?, ?, ?)", HashToken(Token), UserId, ExpiryFrom(NowMs));
    return Token;
}

void ExtendLogin(Transaction& Db, std::string_view Token, qint64 NowMs)
{
    Db.Run("UPDATE logins SET expires = ? WHERE token_hash = ?", ExpiryFrom(NowMs), HashToken(Token));
}

void EndLogin(Transaction& Db, std::string_view Token)
{
    Db.Run("DELETE FROM logins WHERE token_hash = ?", HashToken(Token));
}

std::optional<qint64> FindSignedInUser(Transaction& Db, std::string_view Token, qint64 NowMs)
{
    return Db.Number("SELECT user_id FROM logins WHERE token_hash = ? AND expires > ?", HashToken(Token), NowMs);
}

} // namespace Accounts
