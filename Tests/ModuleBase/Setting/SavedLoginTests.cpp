#include "ModuleBase/Setting/SettingModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QStandardPaths>

namespace {

struct SavedLogins : ServiceFixture {
    static USettingModule& Settings() { return *USettingModule::Get(); }

    // As the next start finds them: "name:password" for each user, then the last user.
    QString Reloaded()
    {
        ReloadLevel();
        StringMap<const FSettingLoginUser*> Users;
        QString LastUser;
        Settings().GetUserList(Users, LastUser);
        QString Text;
        for (const auto& [Name, Entry] : Users) {
            QString Password;
            USettingModule::GetLoginPassword(Entry, Password);
            Text += Name + ':' + Password + ' ';
        }
        return Text + LastUser;
    }

    const QString Path = Saves.GetFilePath(EFileKind::Login);
};

TEST_F(SavedLogins, AreKeptChangedAndRemovedByNameInAnyCase)
{
    Settings().CancelAutoLogin();
    EXPECT_FALSE(Settings().RemoveLoginUser("nobody"));
    EXPECT_FALSE(QFile::exists(Path));

    Settings().SetLoginUser("Alice", "密码 one", true, true);
    Settings().SetLoginUser("bob", "two", false, true);
    Settings().SetLoginUser("ALICE", "", false, true);
    EXPECT_EQ(Reloaded(), "ALICE:密码 one bob:two ALICE");
    Settings().SetLoginUser("bob", "two", false, false);
    EXPECT_EQ(Reloaded(), "ALICE:密码 one bob: bob");
    EXPECT_TRUE(Settings().RemoveLoginUser("BOB"));
    EXPECT_EQ(Reloaded(), "ALICE:密码 one ");
}

TEST_F(SavedLogins, APasswordIsForThisUserOnThisMachineOnly)
{
    Settings().SetLoginUser("alice", "hunter2", true, true);
    QString Text;
    ASSERT_TRUE(SaveHelper::ReadCipherFile(Path, Text));
    EXPECT_TRUE(Text.contains("\"passCache\"") && !Text.contains("hunter2"));

    const QString IdPath = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, "VeloraCanvas/MachineId");
    for (const QString& Private : {Path, IdPath})
        EXPECT_FALSE(QFile::permissions(Private) & (QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::remove(IdPath));
    EXPECT_FALSE(Reloaded().contains("hunter2"));
}

TEST_F(SavedLogins, AFileThatDoesNotFitIsNotHalfRead)
{
    SaveHelper::WriteCipherFile(Path, R"({"lastUser":"a","userList":[{"user":"a"},7]})");
    EXPECT_EQ(Reloaded(), "");
}

} // namespace
