#include "Module/Startup/MainGameMode.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "Tests/Support/InstallerSigning.h"

#include <QTest>

namespace {

// The local service publishes the release.
struct Update : InterfaceJourney {
    void Publish(const Json& Version) const
    {
        Files::Write(Release + "/version.json", JsonUtil::ToText(Version).toUtf8());
        Files::Write(PublishedInstaller, "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > tmp; mv tmp ran\n");
        SignInstaller(PublishedInstaller);
    }

    // The arguments that the installer was started with.
    QString WaitForInstaller() const
    {
        constexpr int PatienceMs = 60'000;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Cache + "/ran"); }, PatienceMs));
        return Files::ReadText(Cache + "/ran").value_or("");
    }

    const QString Cache = Paths::ProjectDir() + "/Cache";
    const QString Release = Paths::ProjectDir() + "/ServiceData/Files/VeloraCanvas/current";
    const QString PublishedInstaller = Release + "/velora_canvas_install.exe";
};

TEST_F(Update, NoVersionFileAndNoNewerVersionGoUnmentioned)
{
    for (const bool bPublished : {false, true}) {
        if (bPublished)
            Publish({{"version", "0.9.0"}, {"force_update", true}});
        Start();
        // By the end of a sign-in the earlier request has been answered.
        SignIn();
        EXPECT_TRUE(Toasts().empty() && !Find<UConfirmView>());
        Stop();
    }
}

TEST_F(Update, ANewerVersionIsFetchedAcrossAReloadAndInstalledAtTheExit)
{
    Publish({{"version", "999.0.0"}, {"min_full", "1.0.0"}, {"force_update", false}});
    Start();
    ASSERT_TRUE(WaitUntil([&] { return HasToast(EWaftMessageType::SetupDownload); }));
    AMainGameMode::Get()->ReloadLevel();
    ASSERT_TRUE(WaitUntil([&] { return HasToast(EWaftMessageType::SetupReady); }));
    Advance(6);
    ASSERT_TRUE(IsRunning());
    CloseWindow();
    EXPECT_TRUE(WaitForInstaller().startsWith("/S -I="));
}

TEST_F(Update, AForcedUpdateEndsTheRunFiveSecondsAfterItsDownload)
{
    Publish({{"version", "999.0.0"}, {"force_update", true}});
    Start();
    ASSERT_TRUE(WaitUntil([&] { return ShowsText("5 秒"); }));
    Advance(4.5f);
    ASSERT_TRUE(IsRunning());
    Advance(1);
    ASSERT_FALSE(IsRunning());
    EXPECT_TRUE(WaitForInstaller().startsWith("/S -A=1 -I="));
}

TEST_F(Update, AnInstallerThatIsForgedOrMissingIsReportedAndNotKept)
{
    Publish({{"version", "999.0.0"}});
    Files::Write(PublishedInstaller, "#!/bin/sh\n");
    Start();
    ASSERT_TRUE(WaitUntil([&] { return HasToast(EWaftMessageType::SetupError); }));
    EXPECT_THAT(QDir(Cache).entryList({"velora*"}), testing::IsEmpty());
    Stop();

    Publish({{"version", "999.0.0"}, {"force_update", true}});
    QFile::remove(PublishedInstaller);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(EViewConfirmType::SetupDownloadError); }));
    Answer(EViewConfirmButtonType::CloseGame);
    EXPECT_FALSE(IsRunning());
}

} // namespace
