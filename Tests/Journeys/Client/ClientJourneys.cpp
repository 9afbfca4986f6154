#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Support/ServiceFixture/ScriptedServer.h"
#include "VeloraCanvas/Project.h"

#include <QBuffer>
#include <QProcess>
#include <QTest>

namespace {

// The application without its interface, whose calls these journeys make themselves.
struct Client : Journey, Trackable {
    void StartBare()
    {
        FProjectClasses Classes = RegisterProject();
        Classes.HUD = FProjectClasses::Make<AHUD>;
        Start(std::move(Classes));
        ASSERT_TRUE(WaitUntil([] { return AMainGameMode::Get()->bCanBuildView; }));
    }

    NetResponse Await(NetCallback& OnCall)
    {
        std::optional<NetResponse> Reply;
        OnCall.Bind(this, [&](const NetResponse& Delivered) { Reply = Delivered; });
        EXPECT_TRUE(WaitUntil([&] { return Reply.has_value(); }));
        return Reply.value();
    }

    int SignIn() { return Await(UserHelper::Get()->Login("设计师", "correct horse")).ErrCode; }

    // Gives the progress at which the load ends.
    int LoadSolution()
    {
        Progress = 0;
        AMainGameMode::Get()->OnLoadProgress.Bind(this, [this](int Value) { Progress = Value; });
        AMainGameMode::Get()->StartSolutionLoad(LoadStart::WithUserConfig);
        EXPECT_TRUE(WaitUntil([&] { return Progress >= LoadProgress::Done; }));
        return Progress;
    }

    static void SetFps(float Fps)
    {
        USettingModule::Get()->LockFPS->SetValue(Fps);
        USettingModule::Get()->ApplySoftwareParam();
    }

    int Progress = 0;
};

TEST_F(Client, SettingsComeBackFromTheServiceOnAnotherRun)
{
    StartBare();
    EXPECT_TRUE(NetHelper::Get()->IsLocalService());
    ASSERT_EQ(SignIn(), 0);
    ASSERT_EQ(LoadSolution(), LoadProgress::Done);
    const FInputKeyChord ControlU{.Key = {"U"}, .bCtrl = true};
    USettingModule::Get()->ApplyKeyboard(
        {{EInputActionType::SolutionUndo, std::make_shared<FInputKeyChord>(ControlU)}});
    USettingModule::Get()->SyncScreen->SetValue(false);
    SetFps(30);
    ASSERT_TRUE(USettingModule::Get()->CheckNeedSaveUserConfig());
    ASSERT_EQ(Await(USettingModule::Get()->UploadUserConfig()).ErrCode, 0);
    ASSERT_TRUE(QFile::remove(SaveHelper::Get()->GetUserFilePath(EFileKind::UserConfig, "设计师")));
    Stop();
    Console::Execute("t.MaxFPS 0");
    Console::Execute("r.VSync 1");

    StartBare();
    ASSERT_EQ(SignIn(), 0);
    ASSERT_EQ(LoadSolution(), LoadProgress::Done);
    EXPECT_EQ(Console::FindVariable("t.MaxFPS")->GetNumber(), 30);
    EXPECT_FALSE(Console::FindVariable("r.VSync")->GetBool());
    EXPECT_EQ(*USettingModule::Get()->KeyChordMap.at(EInputActionType::SolutionUndo), ControlU);
    EXPECT_FALSE(USettingModule::Get()->CheckNeedSaveUserConfig());
}

TEST_F(Client, AnUploadedPictureIsDownloadedUnchanged)
{
    QImage Picture(64, 64, QImage::Format_RGB32);
    Picture.fill(Qt::darkCyan);
    QBuffer Png;
    Picture.save(&Png, "png");
    StartBare();
    ASSERT_EQ(SignIn(), 0);

    const NetFormParts Parts{NetFormPart::Create("files", "filename=\"logo.png\"", "image/jpeg", Png.data())};
    NetResponse Upload = Await(NetHelper::Get()->NewFormRequest("Velora-logoUpload", {}, Parts)->OnCall);
    const QString Path = JsonUtil::FindString(Upload.Json["images"], "path").value();
    bool bDone = false;
    NetHelper::Get()->NewDownload(Path, "")->OnComplete.Add(this, [&](NetResponse&) { bDone = true; });
    ASSERT_TRUE(WaitUntil([&] { return bDone; }));
    EXPECT_EQ(QImage(Paths::ProjectDir() + "/Content/" + Path).convertToFormat(Picture.format()), Picture);
}

TEST_F(Client, ASignInThatTheServiceEndsReloadsTheLevelAndLosesNoSetting)
{
    StartBare();
    ASSERT_EQ(SignIn(), 0);
    ASSERT_EQ(LoadSolution(), LoadProgress::Done);
    const WeakObject<AMainGameMode> FirstLevel = AMainGameMode::Get();
    Await(NetHelper::Get()->NewRequest("Velora-logout")->OnCall);
    Advance(58);
    SetFps(30);
    ASSERT_TRUE(WaitUntil([&] { return !FirstLevel && AMainGameMode::Get()->bCanBuildView; }));
    EXPECT_FALSE(UserHelper::Get()->IsSignedIn());
    EXPECT_NE(UserHelper::Get()->ForcedSignOutMessage, "");

    ASSERT_EQ(SignIn(), 0);
    ASSERT_EQ(LoadSolution(), LoadProgress::Done);
    EXPECT_EQ(USettingModule::Get()->LockFPSValue, 30);
}

TEST_F(Client, TheWindowStaysOpenWhileAUserIsSignedIn)
{
    StartBare();
    ASSERT_EQ(SignIn(), 0);
    int Asked = 0;
    AMainGameMode::Get()->OnGameClose.Bind(this, [&] { ++Asked; });
    Window().close();
    Step();
    ASSERT_TRUE(IsRunning());
    EXPECT_EQ(Asked, 1);

    Await(UserHelper::Get()->Logout());
    Window().close();
    Step();
    EXPECT_FALSE(IsRunning());
}

TEST_F(Client, OnlyADamagedConfigurationStopsTheLoad)
{
    ScriptedServer Server;
    Config::SaveObject("Settings", {{"ServerBaseUrl", Server.GetUrl()}});
    StartBare();
    Server.Reply = ScriptedServer::Http(R"({"config":{"version":"1","value":"damaged"}})");
    EXPECT_EQ(LoadSolution(), 202);
    Stop();

    StartBare();
    SaveHelper::WriteCipherFile(SaveHelper::Get()->GetFilePath(EFileKind::UserConfig), R"({"version":"1"})");
    Console::Execute("t.MaxFPS 0");
    Server.GoDown();
    EXPECT_EQ(LoadSolution(), LoadProgress::Done);
    EXPECT_EQ(Console::FindVariable("t.MaxFPS")->GetNumber(), 60) << "The local copy was not applied";
}

TEST_F(Client, RunsOnWhenTheServiceCannotStart)
{
    Files::Write(Paths::ProjectDir() + "/ServiceData", "a file where the folder should be");
    StartBare();
    EXPECT_FALSE(NetHelper::Get()->IsLocalService()) << "The login view would offer to create an account";
    EXPECT_EQ(SignIn(), NetResponse::NoReply);
}

// Some process has this test's data folder on its command line.
bool IsServiceRunning()
{
    const QByteArray DataFolder = (Paths::ProjectDir() + "/ServiceData").toUtf8();
    return std::ranges::any_of(QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs), [&](const QString& Id) {
        return Files::Read("/proc/" + Id + "/cmdline").value_or("").contains(DataFolder);
    });
}

int ServiceCount()
{
    const QByteArray DataFolder = (Paths::ProjectDir() + "/ServiceData").toUtf8();
    return static_cast<int>(
        std::ranges::count_if(QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs), [&](const QString& Id) {
            return Files::Read("/proc/" + Id + "/cmdline").value_or("").contains(DataFolder);
        }));
}

// Through the display server, as the designer's hand would; gives what the program printed.
QString ThroughDisplay(const QStringList& Arguments)
{
    QProcess Tool;
    Tool.start("timeout", QStringList{"60", "xdotool"} + Arguments);
    Tool.waitForFinished(-1);
    EXPECT_EQ(Tool.exitCode(), 0) << Arguments.join(' ').toStdString();
    return QString::fromUtf8(Tool.readAllStandardOutput()).trimmed();
}

// The designer opens the application a second time on the same project folder: the second window says so and ends
// when told, and the first one goes on with the only service on its records. Once the first is gone, even killed,
// the folder opens again.
TEST_F(Client, ASecondWindowOnTheSameProjectFolderSaysSoAndStartsNothing)
{
    constexpr int PatienceMs = 60'000;
    QProcess First;
    First.start(Paths::BinaryDir() + "/VeloraCanvas", {});
    ASSERT_TRUE(QTest::qWaitFor([] { return ServiceCount() == 1; }, PatienceMs));

    QProcess Second;
    Second.start(Paths::BinaryDir() + "/VeloraCanvas", {});
    const QString Told = ThroughDisplay({"search", "--sync", "--onlyvisible", "--name", "VeloraCanvas 已在运行"});
    ASSERT_FALSE(Told.isEmpty());
    const QString Dialog = Told.split('\n').front();
    EXPECT_EQ(ServiceCount(), 1);
    ThroughDisplay({"windowfocus", "--sync", Dialog, "key", "Return"});
    ASSERT_TRUE(Second.waitForFinished(PatienceMs));
    EXPECT_EQ(Second.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(Second.readAllStandardError()).contains(Paths::ProjectDir()));
    EXPECT_EQ(First.state(), QProcess::Running);
    EXPECT_EQ(ServiceCount(), 1);

    First.kill();
    First.waitForFinished();
    ASSERT_TRUE(QTest::qWaitFor([] { return ServiceCount() == 0; }, PatienceMs));
    QProcess Again;
    Again.start(Paths::BinaryDir() + "/VeloraCanvas", {});
    EXPECT_TRUE(QTest::qWaitFor([] { return ServiceCount() == 1; }, PatienceMs));
    Again.kill();
    Again.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([] { return ServiceCount() == 0; }, PatienceMs));
}

TEST_F(Client, TheServiceEndsWithTheApplicationEvenWhenThatIsKilled)
{
    constexpr int PatienceMs = 60'000;
    QProcess Application;
    Application.start(Paths::BinaryDir() + "/VeloraCanvas", {});
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(Paths::ProjectDir() + "/ServiceData"); }, PatienceMs));
    ASSERT_TRUE(IsServiceRunning());
    Application.kill();
    Application.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsServiceRunning(); }, PatienceMs));

    StartBare();
    ASSERT_TRUE(IsServiceRunning());
    Stop();
    EXPECT_FALSE(IsServiceRunning());
}

} // namespace
