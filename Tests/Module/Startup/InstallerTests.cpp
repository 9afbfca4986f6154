#include "Module/Startup/Installer.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Tests/Support/InstallerSigning.h"
#include "Tests/Support/Printers.h"

#include <QTest>

namespace {

struct SignedInstaller : testing::Test {
    SignedInstaller()
    {
        Files::Write(Path, "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > tmp; mv tmp ran\n");
        SignInstaller(Path);
    }

    void ExpectRefused() const
    {
        EXPECT_FALSE(Installer::Verify(Path));
        EXPECT_FALSE(Installer::StartIfVerified(Path, {}));
        EXPECT_THAT(QDir(Folder).entryList({"install*"}), testing::IsEmpty());
    }

    const QString Folder = Paths::ProjectDir();
    const QString Path = Folder + "/install.exe";
};

TEST_F(SignedInstaller, IsStartedOnceWithItsArguments)
{
    EXPECT_TRUE(Installer::StartIfVerified(Path, Installer::MakeArguments(false, true)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Folder + "/ran"); }, 60'000));
    EXPECT_EQ(Files::ReadText(Folder + "/ran"), "/S -A=1 -I=" + Paths::LaunchDir() + "/\n");
    EXPECT_FALSE(Installer::StartIfVerified(Path, {}));
}

TEST_F(SignedInstaller, IsDeletedWhenItWasChanged)
{
    Files::Write(Path, *Files::Read(Path) + "true\n");
    ExpectRefused();
}

TEST_F(SignedInstaller, IsNotTrustedWithoutAKey)
{
    Config::SaveObject("Settings", Json::object());
    ExpectRefused();
}

} // namespace
