#include "Common/Storage/CipherUnit.h"
#include "Module/Canvas/CanvasModule.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/ScriptModule.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "Module/Video/VideoModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Resource/ThumbnailModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Paths.h"
#include "Tests/Journeys/Harness/Journey.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <typeindex>

namespace {

using Startup = Journey;

QString InCache(const QString& Name)
{
    return Paths::ProjectDir() + "/Cache/" + Name;
}

TEST_F(Startup, TheWindowComesBackAtItsLastSize)
{
    Start();
    EXPECT_EQ(Window().size(), QSize(1280, 720));
    Screenshot("startup");

    // The size is saved five seconds after the last of a run of resizes, once.
    Window().resize(1400, 800);
    Advance(4);
    Window().resize(1600, 900);
    Advance(4);
    EXPECT_FALSE(QFile::exists(InCache("Config/Root")));
    Advance(2);
    EXPECT_THAT(Files::ReadText(InCache("Config/Root")).value_or("").toStdString(),
                testing::ContainsRegex(R"("X": 1600,\s+"Y": 900)"));
    Window().close();
    Step();
    ASSERT_FALSE(IsRunning());

    Start();
    EXPECT_EQ(Window().size(), QSize(1600, 900));
}

TEST_F(Startup, AMaximisedWindowKeepsItsLastPlainSizeAndComesBackPlain)
{
    Files::Write(InCache("Config/Root"), R"({"State":2,"X":1500,"Y":850})");
    Start();
    Window().showMaximized();
    // What a window manager does to a maximised window; the display answers in its own time.
    Window().windowHandle()->resize(1600, 1000);
    ASSERT_TRUE(WaitUntil([&] { return Window().size() == QSize(1600, 1000); }));
    Advance(6);
    ASSERT_TRUE(Window().isMaximized());
    ASSERT_EQ(Window().size(), QSize(1600, 1000));
    const Json Saved = JsonUtil::Parse(Files::ReadText(InCache("Config/Root")).value_or("")).value_or(nullptr);
    EXPECT_EQ(JsonUtil::FindInt(Saved, "State"), 1);
    EXPECT_EQ(JsonUtil::FindInt(Saved, "X"), 1500);
    EXPECT_EQ(JsonUtil::FindInt(Saved, "Y"), 850);
    Stop();

    Start();
    EXPECT_FALSE(Window().isMaximized());
    EXPECT_EQ(Window().size(), QSize(1500, 850));
}

TEST_F(Startup, DamagedWindowSettingsGiveTheDefaultsAndAreLeftAlone)
{
    const std::pair<QByteArray, QSize> Cases[] = {
        {R"({"State":2,"X":16)", {1280, 720}},
        {R"({"State":1,"X":"wide","Y":800})", {1280, 800}},
        {R"({"X":-5,"Y":0})", {1280, 720}},
    };
    for (const auto& [Text, Size] : Cases) {
        Files::Write(InCache("Config/Root"), Text);
        Start();
        EXPECT_EQ(Window().size(), Size) << Text.constData();
        Stop();
        EXPECT_EQ(Files::Read(InCache("Config/Root")), Text);
    }
}

// A size kept from a window that grew beyond the screen, or from a larger screen, opens within this one: the sign-in
// window and the main window alike.
TEST_F(Startup, AKeptSizeLargerThanTheScreenOpensWithinIt)
{
    Files::Write(InCache("Config/Root"), R"({"State":0,"X":1280,"Y":1109})");
    Start();
    const QSize Room = Window().screen()->availableGeometry().size();
    ASSERT_LT(Room.height(), 1109) << "a screen too short for the kept size";
    EXPECT_EQ(Window().width(), 1280);
    EXPECT_LE(Window().height(), Room.height());
    Stop();

    Files::Write(InCache("Config/Root"), R"({"State":0,"X":5000,"Y":3000})");
    Start();
    EXPECT_LE(Window().width(), Room.width());
    EXPECT_LE(Window().height(), Room.height());
}

TEST_F(Startup, TheLogBeginsWithTheGameInstancesEncipheredCallSite)
{
    Files::Write(InCache("Config/Var"), R"({"LogFile":"true"})");
    Start();
    Stop();

    const QFileInfoList Logs = QDir(InCache("Log")).entryInfoList(QDir::Files);
    ASSERT_EQ(Logs.size(), 1);
    const QStringList Lines = Files::ReadText(Logs[0].filePath())->split("\r\n");
    ASSERT_TRUE(Lines[0].startsWith("FS-"));
    EXPECT_THAT(CipherUnit::DecryptFromHex(Lines[0].mid(3), LogHelper::GetLogKey()).toStdString(),
                testing::MatchesRegex(R"(UMainGameInstance::Init\|[0-9]+\|34)"));
    EXPECT_THAT(Lines[1].toStdString(), testing::MatchesRegex("[0-9]{8}0"));
}

// Journeys run one after another in a process, each in a project folder of its own, as separate starts would.
TEST_F(Startup, ARunKeepsNoHiddenSettingOfAnEarlierRun)
{
    Files::Write(InCache("Config/Var"), R"({"LogFile":"true"})");
    Start();
    Stop();
    ASSERT_EQ(QDir(InCache("Log")).entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(QFile::remove(InCache("Config/Var")));
    ASSERT_TRUE(QDir(InCache("Log")).removeRecursively());

    Start();
    Stop();
    EXPECT_TRUE(QDir(InCache("Log")).entryList(QDir::Files).isEmpty()) << "the log was written unasked";
}

TEST_F(Startup, AReloadMakesANewLevelAndKeepsTheGameInstance)
{
    Start();
    const WeakObject<AMainGameMode> First = AMainGameMode::Get();
    UMainGameInstance::Get()->SolutionName = "kept";
    bool bOldCallFired = false;
    CallLater(Delay::Frames(3), {WeakOwner::None(), [&] { bOldCallFired = true; }});

    First->ReloadLevel();
    EXPECT_TRUE(First);
    Step(10);
    EXPECT_FALSE(First);
    EXPECT_TRUE(AMainGameMode::Get());
    EXPECT_FALSE(bOldCallFired);
    EXPECT_EQ(UMainGameInstance::Get()->SolutionName, "kept");

    // The new level's managers are made, and so tick, in their fixed order.
    const std::vector<std::type_index> Order = {
        typeid(UCanvasModule),     typeid(UCenterModule),  typeid(UCustomModule),  typeid(UDelayCallModule),
        typeid(UDesignModule),     typeid(UElementModule), typeid(UInputModule),   typeid(ULibraryModule),
        typeid(UOutlineModule),    typeid(UPhotoModule),   typeid(USceneModule),   typeid(UResourceModule),
        typeid(USceneToolModule),  typeid(UScriptModule),  typeid(USettingModule), typeid(USolutionModule),
        typeid(UThumbnailModule),  typeid(UVideoModule),   typeid(UStackModule),   typeid(UHomeModule),
        typeid(UEnvironmentModule)};
    std::vector<std::type_index> Made;
    for (const UActorComponent* Component : AMainGameMode::Get()->GetComponents<UActorComponent>())
        if (std::ranges::find(Order, std::type_index(typeid(*Component))) != Order.end())
            Made.emplace_back(typeid(*Component));
    EXPECT_EQ(Made, Order);
}

TEST(Executable, WithoutADisplaySaysSoInOneLineAndFails)
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        Environment.remove(Name);
    QProcess Process;
    Process.setProcessEnvironment(Environment);
    Process.start(Paths::BinaryDir() + "/VeloraCanvas", {});
    ASSERT_TRUE(Process.waitForFinished());
    EXPECT_EQ(Process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(Process.exitCode(), 0);
    EXPECT_THAT(Process.readAllStandardError().toStdString(), testing::MatchesRegex("[^\n]*no display[^\n]*\n"));
}

} // namespace
