#include "Common/Storage/CipherUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/JsonRecord.h"
#include "Platform/Core/Machine.h"
#include "Platform/Signing/Md5Hex.h"

#include <QDateTime>

namespace {

QString LoginFilePath()
{
    return SaveHelper::Get()->GetFilePath(EFileKind::Login);
}

// Never stored, so a copied file does not give the password back on another machine.
QString PasswordKey(const QString& SaveTime)
{
    const QStringList Descriptions{Machine::GetId(), Machine::GetCpuBrand(), Machine::GetDisplayAdapter()};
    return Md5Hex(Descriptions.join("-|-") + SaveTime);
}

} // namespace

void USettingModule::Init()
{
    QString Text;
    if (!SaveHelper::ReadCipherFile(LoginFilePath(), Text))
        return;
    if (!JsonRecord::FromText(Text, SavedLogins))
        Log(ELogLevel::Error, "the saved logins are not readable");
}

void USettingModule::GetUserList(StringMap<const FSettingLoginUser*>& OutUsers, QString& OutLastUser) const
{
    OutUsers.clear();
    OutLastUser.clear();
    for (const FSettingLoginUser& Entry : SavedLogins.UserList) {
        OutUsers[Entry.User] = &Entry;
        if (Strings::EqualsIgnoreCase(Entry.User, SavedLogins.LastUser))
            OutLastUser = Entry.User;
    }
}

void USettingModule::SetLoginUser(const QString& User, const QString& Password, bool bAutoLogin, bool bRemember)
{
    SavedLogins.LastUser = User;
    FSettingLoginUser* Entry = FindLoginUser(User);
    if (!Entry)
        Entry = &SavedLogins.UserList.emplace_back();
    Entry->User = SavedLogins.LastUser;
    Entry->bAutoLogin = bAutoLogin;
    Entry->bSetPassword = bRemember;
    if (!bRemember) {
        Entry->SaveTime.clear();
        Entry->PassCache.clear();
    } else if (!Password.isEmpty()) {
        Entry->SaveTime = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        Entry->PassCache = CipherUnit::EncryptToHex(Password, PasswordKey(Entry->SaveTime));
    }
    _SaveLogin();
}

bool USettingModule::RemoveLoginUser(const QString& User)
{
    const FSettingLoginUser* Entry = FindLoginUser(User);
    if (!Entry)
        return false;
    SavedLogins.UserList.erase(SavedLogins.UserList.begin() + (Entry - SavedLogins.UserList.data()));
    _SaveLogin();
    return true;
}

void USettingModule::CancelAutoLogin()
{
    if (FSettingLoginUser* Entry = FindLoginUser(SavedLogins.LastUser)) {
        Entry->bAutoLogin = false;
        _SaveLogin();
    }
}

void USettingModule::GetLoginPassword(const FSettingLoginUser* Entry, QString& OutPassword)
{
    OutPassword = Entry ? CipherUnit::DecryptFromHex(Entry->PassCache, PasswordKey(Entry->SaveTime)) : QString();
}

FSettingLoginUser* USettingModule::FindLoginUser(const QString& User)
{
    for (FSettingLoginUser& Entry : SavedLogins.UserList)
        if (Strings::EqualsIgnoreCase(Entry.User, User))
            return &Entry;
    return nullptr;
}

void USettingModule::_SaveLogin() const
{
    if (!SaveHelper::WriteCipherFile(LoginFilePath(), JsonUtil::ToPrettyText(JsonRecord::ToJson(SavedLogins))))
        Log(ELogLevel::Error, "the saved logins could not be written");
}
