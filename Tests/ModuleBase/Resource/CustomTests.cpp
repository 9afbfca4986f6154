#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Resource/ThumbnailModule.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/Scene/StaticMesh.h"
#include "Tests/Support/DamagedModels.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <thread>

namespace {

const QString Box = "/usr/share/assimp/models/FBX/box.fbx";

struct Customs : ServiceFixture {
    Customs()
    {
        StartLevel();
        ModelFile = Scratch.filePath("MODEL.FBX");
        QFile::copy(Box, ModelFile);
    }

    void StartLevel()
    {
        auto* Managers = World->SpawnActor<AActor>();
        Managers->CreateComponent<UCustomModule>()->RegisterComponent();
        Managers->CreateComponent<UThumbnailModule>()->RegisterComponent();
        Module().OnCustomChange.Add(this, [this](const QStringList& Ids, bool bLoaded) {
            Announced.push_back({Ids, bLoaded});
        });
        Module().InitConfig("alice");
    }

    void Restart()
    {
        ReloadLevel();
        StartLevel();
    }

    ~Customs() override { ModelImport::HoldReadersForTests(0); }

    // Ticks until no record waits for its file, as frames go on while the reader works.
    void LoadAll()
    {
        const QDeadlineTimer Deadline(std::chrono::minutes(1));
        while (true) {
            World->Tick(0.125F);
            Tasks::RunPosted();
            if (std::ranges::none_of(Module().CustomMap, [](const auto& Entry) {
                    return Entry.second->bNeedLoad || Entry.second->Status == ECustomStatusType::Loading;
                }))
                return;
            ASSERT_FALSE(Deadline.hasExpired()) << "A model never loaded";
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static UCustomModule& Module() { return *UCustomModule::Get(); }
    QStringList Folder() const { return QDir(Module().LocalFolder).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir Scratch;
    QString ModelFile;
    std::vector<std::pair<QStringList, bool>> Announced;
};

} // namespace

TEST_F(Customs, AnImportedModelLoadsGetsAThumbnailAndIsAnnouncedOnce)
{
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    EXPECT_FALSE(Module().AddCustom(Scratch.filePath("model.obj")));
    ASSERT_EQ(Module().CustomMap.size(), 1);
    const QString Guid = Module().CustomMap.begin()->first;
    const UCustomImport& Record = *Module().FindImport(Guid);
    EXPECT_EQ(Record.DisplayName, "MODEL");
    // The GUID is random, so it may sort either side of the configuration.
    EXPECT_THAT(Folder(), testing::UnorderedElementsAre(Guid + ".fbx", "Config"));
    EXPECT_EQ(Record.Status, ECustomStatusType::NoUse);

    LoadAll();
    EXPECT_EQ(Record.Status, ECustomStatusType::OK);
    ASSERT_TRUE(Record.Mesh);
    EXPECT_GT(Record.Mesh->GetNumTriangles(), 0);
    EXPECT_TRUE(Announced.empty()) << "not before it has an icon";
    Advance(1);
    ASSERT_EQ(Announced.size(), 1);
    EXPECT_EQ(Announced[0], std::pair(QStringList{Guid}, true));
    EXPECT_EQ(QImage(Module().GetIconPath(Guid)).size(), QSize(120, 120));

    // The next run finds the record, its icon and no need to draw it again.
    Restart();
    const UCustomImport* Again = Module().FindImport(Guid);
    ASSERT_TRUE(Again);
    EXPECT_EQ(Again->DisplayName, "MODEL");
    EXPECT_TRUE(Again->Icon);
    EXPECT_FALSE(Again->bNeedLoad);
}

// A model that will not import, or whose file has gone, gets no icon; its listeners hear of it once all the same.
TEST_F(Customs, AFailedLoadIsAnnouncedOnceWithItsStatus)
{
    const QString Broken = Scratch.filePath("broken.fbx");
    ASSERT_TRUE(Files::Write(Broken, "no model in here"));
    ASSERT_TRUE(Module().AddCustom(Broken));
    const QString Guid = Module().CustomMap.begin()->first;
    LoadAll();
    Advance(1);
    EXPECT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Fail);
    EXPECT_FALSE(Module().FindImport(Guid)->Icon);
    EXPECT_EQ(Announced, (std::vector<std::pair<QStringList, bool>>{{{Guid}, true}}));

    ASSERT_TRUE(QFile::remove(Module().LocalFolder + "/" + Guid + ".fbx"));
    ASSERT_TRUE(Module().UpdateCustom(Guid));
    Advance(1);
    EXPECT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::NoFile);
    EXPECT_EQ(Announced.size(), 2U);
}

// Such a file once crashed every start, since a model without an icon is loaded as the designer signs in.
TEST_F(Customs, AFileThatBreaksTheReaderFailsAndIsReadAgainOnlyWhenTheDesignerAsks)
{
    const QString Damaged = Scratch.filePath("damaged.fbx");
    ASSERT_TRUE(Files::Write(Damaged, DamagedModels::ReadTwiceFreeing()));
    ASSERT_TRUE(Module().AddCustom(Damaged));
    const QString Guid = Module().CustomMap.begin()->first;
    LoadAll();
    ASSERT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Fail);

    Restart();
    const UCustomImport& Again = *Module().FindImport(Guid);
    EXPECT_EQ(Again.Status, ECustomStatusType::Fail);
    EXPECT_FALSE(Again.bNeedLoad);

    // The designer puts a sound file in its place.
    ASSERT_TRUE(Module().ResetCustom(Guid, ModelFile));
    LoadAll();
    EXPECT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::OK);
    Restart();
    EXPECT_NE(Module().FindImport(Guid)->Status, ECustomStatusType::Fail);
}

TEST_F(Customs, ARenameIsKeptAndADeletedModelsFilesAreSweptAtTheEnd)
{
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    const QString Guid = Module().CustomMap.begin()->first;
    ASSERT_TRUE(Module().RenameCustom(Guid, "沙发"));
    Restart();
    EXPECT_EQ(Module().CustomMap.at(Guid)->DisplayName, "沙发");

    ASSERT_TRUE(Files::Write(Module().LocalFolder + "/stray.txt", "x"));
    ASSERT_TRUE(Module().DeleteCustom(Guid));
    EXPECT_EQ(Announced.back(), std::pair(QStringList{Guid}, false));
    Restart();
    EXPECT_EQ(Folder(), QStringList({"Config"}));
}

TEST_F(Customs, AnUnreadableConfigurationKeepsTheFolderAndIsKeptAside)
{
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    const QStringList Before = Folder();
    ASSERT_TRUE(Files::Write(Module().LocalConfigPath, "damaged"));
    Restart();
    EXPECT_TRUE(Module().CustomMap.empty());
    Restart();
    EXPECT_EQ(Folder(), Before) << "the copies of the unknown records stay";

    ASSERT_TRUE(Module().AddCustom(ModelFile));
    EXPECT_EQ(Files::Read(Module().LocalConfigPath + ".unreadable"), "damaged");
}

TEST_F(Customs, AnAddWhoseConfigurationCannotBeWrittenFails)
{
    // Folders in the place of the file and of the name that an unreadable one is kept under.
    QDir().mkpath(Module().LocalConfigPath + "/blocked");
    QDir().mkpath(Module().LocalConfigPath + ".unreadable/blocked");
    Restart();
    EXPECT_FALSE(Module().AddCustom(ModelFile));
    EXPECT_TRUE(Module().CustomMap.empty());
}

TEST(CustomFolder, TheUserNameIsAlwaysOneFileName)
{
    const std::pair<QString, QString> Cases[] = {
        {"alice", "alice"}, {"张 三", "张 三"}, {"..", "%2E%2E"}, {".", "%2E"},
        {"../x", "..%2Fx"}, {"a\\b", "a%5Cb"},  {"a%b", "a%25b"},
    };
    for (const auto& [Name, Folder] : Cases)
        EXPECT_EQ(UCustomModule::FolderNameOf(Name), Folder) << Name.toStdString();
}

TEST_F(Customs, AModelDeletedWhileItWaitsForItsThumbnailGetsNone)
{
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    const QString Guid = Module().CustomMap.begin()->first;
    LoadAll();
    ASSERT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::OK);
    ASSERT_TRUE(Module().DeleteCustom(Guid));
    Advance(1);
    EXPECT_FALSE(QFileInfo::exists(Module().GetIconPath(Guid)));
    EXPECT_EQ(Announced, (std::vector<std::pair<QStringList, bool>>{{{Guid}, false}}));
}

// A reader that a file holds up holds up no frame: files are read one at a time while the ticks go on, each waits as
// Loading, and each outcome arrives in a later tick.
TEST_F(Customs, ModelsAreReadOneAfterAnotherWhileTheFramesGoOn)
{
    ModelImport::HoldReadersForTests(1'000);
    std::vector<QStringList> Loading;
    Module().OnCustomLoading.Add(this, [&](const QStringList& Guids) { Loading.push_back(Guids); });
    const QString Broken = Scratch.filePath("broken.fbx");
    ASSERT_TRUE(Files::Write(Broken, "no model in here"));
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    ASSERT_TRUE(Module().AddCustom(Broken));
    QElapsedTimer Clock;
    Clock.start();
    Advance(0.5F);
    EXPECT_LT(Clock.elapsed(), 500) << "a tick waited for the reader";
    ASSERT_EQ(Loading.size(), 1);
    EXPECT_EQ(Loading[0].size(), 2);
    for (const auto& [Guid, Record] : Module().CustomMap)
        EXPECT_EQ(Record->Status, ECustomStatusType::Loading);

    LoadAll();
    const auto StatusOf = [](const QString& Name) {
        for (const auto& [Guid, Record] : Module().CustomMap)
            if (Record->DisplayName == Name)
                return Record->Status;
        return ECustomStatusType::No;
    };
    EXPECT_EQ(StatusOf("MODEL"), ECustomStatusType::OK);
    EXPECT_EQ(StatusOf("broken"), ECustomStatusType::Fail);
    EXPECT_GE(Clock.elapsed(), 2'000) << "the two readers ran side by side";
}

// What a reading would have given is dropped once the designer has deleted or replaced the model, or left the level;
// a model that failed before it was read again still counts as failed at the next start.
TEST_F(Customs, AReadingThatIsNoLongerWantedIsGivenUp)
{
    const QString Damaged = Scratch.filePath("damaged.fbx");
    ASSERT_TRUE(Files::Write(Damaged, DamagedModels::ReadTwiceFreeing()));
    ModelImport::HoldReadersForTests(60'000);
    ASSERT_TRUE(Module().AddCustom(ModelFile));
    const QString Guid = Module().CustomMap.begin()->first;
    Advance(0.125F);
    ASSERT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Loading);
    ModelImport::HoldReadersForTests(0);
    ASSERT_TRUE(Module().ResetCustom(Guid, Damaged));
    LoadAll();
    EXPECT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Fail) << "the sound file's reading was kept";

    ModelImport::HoldReadersForTests(60'000);
    ASSERT_TRUE(Module().UpdateCustom(Guid));
    Advance(0.125F);
    ASSERT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Loading);
    ASSERT_TRUE(Module().AddCustom(ModelFile)) << "saves the configuration during the reading";
    QElapsedTimer Clock;
    Clock.start();
    Restart();
    EXPECT_LT(Clock.elapsed(), 1'000);
    EXPECT_EQ(Module().FindImport(Guid)->Status, ECustomStatusType::Fail);
    EXPECT_FALSE(Module().FindImport(Guid)->bNeedLoad);

    Advance(0.125F);
    ASSERT_TRUE(Module().DeleteCustom(
        std::ranges::find_if(Module().CustomMap, [&](const auto& Entry) { return Entry.first != Guid; })->first));
    ModelImport::HoldReadersForTests(0);
    LoadAll();
    EXPECT_EQ(Announced.size(), 1U) << "a deleted model is announced as deleted only";
}
