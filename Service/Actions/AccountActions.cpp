#include "Platform/Core/Strings.h"
#include "Service/Actions/ActionCall.h"
#include "Service/Actions/Actions.h"
#include "Service/Actions/SignInThrottle.h"
#include "Service/Store/Accounts.h"
#include "Service/Store/Passwords.h"

namespace Actions {
namespace {

// In a transaction of its own, so that no lock is held while a password is hashed.
std::optional<FAccount> FindAccount(ActionCall& Call, const std::string& Name)
{
    Transaction Lookup(Call.Records, EDatabaseAccess::Read);
    std::optional<FAccount> Account = Accounts::Find(Lookup, Name);
    Call.Require(!Lookup.HasFailed(), StorageError);
    return Account;
}

std::optional<FAccount> Authenticate(ActionCall& Call, const std::string& Name, std::string_view Password)
{
    if (const std::optional<FAccount> Account = FindAccount(Call, Name))
        return Passwords::Matches(Password, Account->PasswordHash) ? Account : std::nullopt;

    // Hashed even when no account is made, so the time of the answer does not tell which names exist.
    const std::optional<std::string> Hash = Passwords::Hash(Password);
    if (!Call.bCreatesAccounts || !Call.Require(Hash.has_value(), StorageError))
        return std::nullopt;
    if (std::optional<FAccount> Account = Accounts::Add(Call.Db, Name, *Hash))
        return Account;

    // Another request took the name meanwhile.
    const std::optional<FAccount> Account = Accounts::Find(Call.Db, Name);
    return Account && Passwords::Matches(Password, Account->PasswordHash) ? Account : std::nullopt;
}

} // namespace

void Login(ActionCall& Call)
{
    const std::string Name(Call.Text("user_name"));
    const std::string_view Password = Call.Text("pass_word");
    Call.Require(!Name.empty() && !Password.empty(), {EServiceError::BadRequest, "请输入用户名和密码"});
    Call.Require(Accounts::IsValidName(Name),
                 {EServiceError::BadRequest, "用户名最多64个字符，不能含有斜杠或首尾空格"});
    if (Call.HasFailed())
        return;

    SignInThrottle& Throttle = SignInThrottle::Get();
    if (const std::optional<std::chrono::seconds> Wait = Throttle.Wait(Name, Call.Peer)) {
        Call.Require(
            false, {EServiceError::TooManyTries, "登录失败次数过多，请" + std::to_string(Wait->count()) + "秒后再试"});
        return;
    }
    const SignInThrottle::FSlot Slot = Throttle.TakeHashingSlot();
    if (!Call.Require(bool(Slot), {EServiceError::Busy, "登录的人太多，请稍后再试"}))
        return;
    const std::optional<FAccount> Account = Authenticate(Call, Name, Password);
    if (!Account && !Call.HasFailed())
        Throttle.Failed(Name, Call.Peer);
    if (!Call.Require(Account.has_value(), {EServiceError::WrongPassword, "用户名或密码错误"}))
        return;
    Throttle.Succeeded(Name, Call.Peer);

    // Accounts here belong to no shop and do not expire.
    Call.LoginToken = Accounts::StartLogin(Call.Db, Account->Id);
    Call.Reply["userInfo"] = {{"user_id", std::to_string(Account->Id)}, {"user_name", Account->Name}};
    for (const char* Key : {"user_logo", "user_phone", "exp_date", "shop_id", "shop_name", "shop_logo"})
        Call.Reply["userInfo"][Key] = "";
    Call.Reply["shopInfo"] = {{"self_account", 1}};
}

void Logout(ActionCall& Call)
{
    Accounts::EndLogin(Call.Db, Call.LoginToken);
}

void Heart(ActionCall& Call)
{
    Accounts::ExtendLogin(Call.Db, Call.LoginToken);
}

void GetConfig(ActionCall& Call)
{
    const std::optional<Json> Config =
        Call.Db.Row("SELECT version, value FROM configs WHERE user_id = ? AND version <> ? COLLATE NOCASE", Call.User(),
                    Call.Text("version"));
    if (Call.Require(Config.has_value(), {EServiceError::UseLocalConfig, "服务器上没有更新的配置"}))
        Call.Reply["config"] = *Config;
}

void SetConfig(ActionCall& Call)
{
    // Not a counter: a local copy may have got its version from another data folder.
    const std::string Version = Strings::NewGuid().toStdString();
    Call.Db.Run("REPLACE INTO configs VALUES (?, ?, ?)", Call.User(), Version, Call.Text("value"));
    Call.Reply["version"] = Version;
}

} // namespace Actions
