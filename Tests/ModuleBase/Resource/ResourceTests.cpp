#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Resource/PakUnit.h"
#include "ModuleBase/Resource/PathUnit.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Assets.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/Pak/PakWriter.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QString PakRoot = "Paks/paks_cooked2/ue_resource/Content";

QString ResourceFolder()
{
    return SaveHelper::Get()->GetFilePath(EFileKind::ResourceFolder);
}

QByteArray Png()
{
    QImage Image(2, 2, QImage::Format_ARGB32);
    Image.fill(Qt::darkGreen);
    return ImageBytes::Encode(Image);
}

// What the object store and the server hold: by path below the content root, the pack and its list.
using FStore = std::map<QString, QByteArray>;

// A model "/Game/Models/<Name>/Mesh_<Name>" whose material, with its texture, lies in packs of their own, as the
// library holds them.
void AddModel(FStore& Store, const QString& Name, const FPakKey& Key)
{
    const QString Folder = "/Game/Models/" + Name;
    const QString Material = "/Game/Materials/Mat_" + Name;
    const QString Texture = "/Game/Textures/Tex_" + Name;
    QTemporaryDir Scratch;
    const auto Keep = [&](const PakWriter& Writer, const QString& Path) {
        ASSERT_TRUE(Writer.Save(Scratch.filePath("a.pak"), Key));
        Store[Path + ".pak"] = *Files::Read(Scratch.filePath("a.pak"));
        Store[Path + ".uimp"] = *Files::Read(Scratch.filePath("a.uimp"));
    };
    PakWriter Mesh(Folder);
    FPakMesh Data{.MaterialPaths = {Material}};
    Data.Data.Vertices = {{.Position = {0, 0, 0}}, {.Position = {50, 0, 0}}, {.Position = {0, 80, 0}}};
    Data.Data.Indices = {0, 2, 1};
    Mesh.AddMesh("Mesh_" + Name, Data);
    Keep(Mesh, "Models/" + Name + "/Mesh_" + Name);
    PakWriter Mat("/Game/Materials");
    Mat.AddMaterial("Mat_" + Name, {.BaseColorTexture = Texture});
    Keep(Mat, "Materials/Mat_" + Name);
    PakWriter Tex("/Game/Textures");
    Tex.AddTexture("Tex_" + Name, {.ImageFile = Png()});
    Keep(Tex, "Textures/Tex_" + Name);
}

struct Resources : ServiceFixture {
    Resources()
    {
        Net->StorageBaseUrl = Server.GetUrl() + "store/";
        World->SpawnActor<AActor>()->CreateComponent<UResourceModule>()->RegisterComponent();
        Server.Answer = [this](const ScriptedServer::FRequest& Asked) {
            const QString Path = QUrl::fromPercentEncoding(Asked.Target.section('?', 0, 0).toUtf8());
            const QString Below = Path.section("/" + PakRoot + "/", 1);
            const auto Found = Store.find(Below);
            if (Found == Store.end())
                return ScriptedServer::Http("<html>not found</html>", 404);
            return Cut.contains(Below) ? ScriptedServer::Http(Found->second).chopped(5)
                                       : ScriptedServer::Http(Found->second);
        };
        AddModel(Store, "Chair01", Key);
    }

    // Loads and runs the level until the handler has run; gives the request's state and its mesh.
    std::pair<EResourceState, std::shared_ptr<UStaticMesh>> LoadMesh(const QString& Path)
    {
        std::optional<std::pair<EResourceState, std::shared_ptr<UStaticMesh>>> Result;
        int Calls = 0;
        UResourceModule::Get()->Load(EResourceKind::Asset, Path).Bind(this, [&](UResourceLoadBase& Request) {
            ++Calls;
            Result = {Request.GetState(), Request.GetAssetAs<UStaticMesh>()};
        });
        WaitUntil([&] {
            World->Tick(0.02F);
            return Result.has_value();
        });
        Advance(0.5F);
        EXPECT_EQ(Calls, 1);
        return Result.value_or(std::pair{EResourceState::New, nullptr});
    }

    const FPakKey Key = *PakKey::GetConfigured();
    FStore Store;
    std::set<QString> Cut;
};

} // namespace

TEST_F(Resources, FiveHundredPlacementsOfAModelShareOneDownloadAndOneMesh)
{
    std::vector<std::shared_ptr<UStaticMesh>> Meshes;
    for (int Index = 0; Index < 500; ++Index)
        UResourceModule::Get()
            ->Load(EResourceKind::Asset, "/Game/Models/Chair01/Mesh_Chair01.Mesh_Chair01")
            .Bind(this, [&](UResourceLoadBase& Request) { Meshes.push_back(Request.GetAssetAs<UStaticMesh>()); });
    WaitUntil([&] {
        World->Tick(0.02F);
        return Meshes.size() == 500;
    });
    ASSERT_TRUE(Meshes[0]);
    EXPECT_TRUE(std::ranges::all_of(Meshes, [&](const auto& Mesh) { return Mesh == Meshes[0]; }));
    // The model's list and pack, and those of its material and of the material's texture, each once.
    EXPECT_EQ(Server.Requests.size(), 6);
    const auto& Material = Meshes[0]->GetMaterials().at(0);
    ASSERT_TRUE(Material && Material->GetModel().BaseColorTexture);
    EXPECT_EQ(Material->GetModel().BaseColorTexture->GetSizeX(), 2);

    // Mounted now: a later request needs no server.
    Server.GoDown();
    EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").second, Meshes[0]);
}

// Each model's list names the other, so that the two downloads share every pack of both and wait for each other.
TEST_F(Resources, TwoModelsThatNeedEachOtherFetchEveryPackOnceAndBothLoad)
{
    AddModel(Store, "Chair02", Key);
    Store["Models/Chair01/Mesh_Chair01.uimp"] +=
        "\n/Game/Models/Chair02/Mesh_Chair02\n/Game/Models/Chair01/Mesh_Chair01";
    Store["Models/Chair02/Mesh_Chair02.uimp"] += "\r\n/Game/Models/Chair01/Mesh_Chair01\r\n";
    std::map<QString, std::shared_ptr<UStaticMesh>> Meshes;
    for (const QString Name : {"Chair01", "Chair02"})
        UResourceModule::Get()
            ->Load(EResourceKind::Asset, "/Game/Models/" + Name + "/Mesh_" + Name)
            .Bind(this,
                  [&Meshes, Name](UResourceLoadBase& Request) { Meshes[Name] = Request.GetAssetAs<UStaticMesh>(); });
    WaitUntil([&] {
        World->Tick(0.02F);
        return Meshes.size() == 2;
    });
    ASSERT_EQ(Meshes.size(), 2U);
    EXPECT_TRUE(Meshes["Chair01"] && Meshes["Chair02"]);
    std::map<QString, int> Asked;
    for (const ScriptedServer::FRequest& Request : Server.Requests)
        ++Asked[Request.Target.section('?', 0, 0)];
    EXPECT_EQ(Asked.size(), 12U) << "each model, material and texture has its pack and its list";
    EXPECT_TRUE(std::ranges::all_of(Asked, [](const auto& Each) { return Each.second == 1; }));
}

TEST_F(Resources, ABadDownloadFailsItsRequestOnceAndLeavesNoPartialFile)
{
    Cut = {"Models/Chair01/Mesh_Chair01.pak"};
    auto [State, Mesh] = LoadMesh("/Game/Models/Chair01/Mesh_Chair01");
    EXPECT_EQ(State, EResourceState::Failed);
    EXPECT_FALSE(Mesh);
    const QString PakFile = ResourceFolder() + "/" + PakRoot + "/Models/Chair01/Mesh_Chair01.pak";
    EXPECT_FALSE(QFileInfo::exists(PakFile));

    Cut.clear();
    std::tie(State, Mesh) = LoadMesh("/Game/Models/Chair01/Mesh_Chair01");
    EXPECT_EQ(State, EResourceState::Ready);
    EXPECT_TRUE(Mesh);
}

TEST_F(Resources, APackThatFailsToMountStaysInTheCacheAndIsTriedAgain)
{
    const QByteArray Good = Store["Models/Chair01/Mesh_Chair01.pak"];
    QByteArray Damaged = Good;
    Damaged[60] ^= 1;
    const QByteArray OtherKey = [&] {
        FStore Other;
        AddModel(Other, "Chair01", FPakKey::Generate());
        return Other["Models/Chair01/Mesh_Chair01.pak"];
    }();
    const QString PakFile = ResourceFolder() + "/" + PakRoot + "/Models/Chair01/Mesh_Chair01.pak";
    for (const QByteArray& Bad : {Damaged, OtherKey}) {
        Store["Models/Chair01/Mesh_Chair01.pak"] = Bad;
        QFile::remove(PakFile);
        EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").first, EResourceState::Failed);
        EXPECT_EQ(Files::Read(PakFile), Bad);
    }
    // The file is on disk, so it is not fetched again: the mount is tried anew and fails again.
    const std::size_t Asked = Server.Requests.size();
    EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").first, EResourceState::Failed);
    EXPECT_EQ(Server.Requests.size(), Asked);
    ASSERT_TRUE(Files::Write(PakFile, Good));
    EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").first, EResourceState::Ready);
}

TEST_F(Resources, AnErrorPageForADependencyListFailsTheRequestAndIsNotKept)
{
    Store["Models/Chair01/Mesh_Chair01.uimp"] = "<html><body>访问失败</body></html>";
    EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").first, EResourceState::Failed);
    EXPECT_FALSE(QFileInfo::exists(ResourceFolder() + "/" + PakRoot + "/Models/Chair01/Mesh_Chair01.uimp"));
}

TEST_F(Resources, APathThatLeadsOutOfTheCacheFailsWithoutADownload)
{
    // Named by a dependency list, by a reply or by a shared solution.
    Store["Models/Chair01/Mesh_Chair01.uimp"] = "/Game/../../../../Outside";
    EXPECT_EQ(LoadMesh("/Game/Models/Chair01/Mesh_Chair01").first, EResourceState::Failed);
    const std::size_t Asked = Server.Requests.size();
    for (const QString& Path : {"/Game/../../../../Outside", "/Engine/../../../../../x", ""})
        EXPECT_EQ(LoadMesh(Path).first, EResourceState::Failed) << Path.toStdString();
    EXPECT_EQ(Server.Requests.size(), Asked);
}

TEST_F(Resources, PathsMapToTheCacheAndTheServers)
{
    const QString Res = ResourceFolder();
    const struct {
        EResourceKind Kind;
        QString Path;
        bool bUimp;
        QString Local;
        QString Address;
    } Cases[] = {
        {EResourceKind::Asset, "/Game/Data/Wood/M_Oak.M_Oak", false, "/" + PakRoot + "/Data/Wood/M_Oak.pak",
         PakRoot + "/Data/Wood/M_Oak.pak"},
        {EResourceKind::Asset, "/game/data/wood/M_Oak", false, "/" + PakRoot + "/data/wood/M_Oak.pak",
         PakRoot + "/data/wood/M_Oak.pak"},
        {EResourceKind::Asset, "/Engine/BasicShapes/Cube.Cube", true,
         "/Paks/paks_cooked2/Engine/Content/BasicShapes/Cube.uimp",
         "Paks/paks_cooked2/Engine/Content/BasicShapes/Cube.uimp"},
        {EResourceKind::Asset, "/Game/瓷砖/Inst_瓷砖_79", false, "/" + PakRoot + "/瓷砖/Inst_瓷砖_79.pak",
         PakRoot + "/瓷砖/Inst_瓷砖_79.pak"},
        {EResourceKind::Asset, "/GameData/x", false, "", ""},
        {EResourceKind::Asset, "/Game/../../../x", false, "", ""},
        {EResourceKind::Texture, "http://cdn/textures/a.png?v=2", false, "/Global/a.png?v=2",
         "http://cdn/textures/a.png?v=2"},
        {EResourceKind::Texture, "http://cdn/textures/..", false, "", ""},
        {EResourceKind::Custom, "/Custom/tex.png", false, "/Custom/tex.png", PakRoot + "/Custom/tex.png"},
        {EResourceKind::Custom, "../../x.png", false, "", ""},
        {EResourceKind::Texture, "", false, "/", ""},
    };
    for (const auto& [Kind, Path, bUimp, Local, Address] : Cases) {
        const PathRecord Record{.Kind = Kind, .Path = Path};
        EXPECT_EQ(PathUnit::GetLocalPath(Record, bUimp), Local.isEmpty() ? "" : Res + Local) << Path.toStdString();
        EXPECT_EQ(PathUnit::GetDownloadPath(Record, bUimp), Address) << Path.toStdString();
    }
}

TEST_F(Resources, APackMountsWhereItsPlaceBelowTheResourceFolderSays)
{
    const QString Res = ResourceFolder();
    const std::pair<QString, QString> Cases[] = {
        {Res + "/" + PakRoot + "/Data/Wood/M_Oak.pak", "/Game/Data/Wood"},
        {Res + "/" + PakRoot + "/Content/Engine/Content/X/a.pak", "/Game/Content/Engine/Content/X"},
        {Res + "/" + PakRoot + "/Top.pak", "/Game"},
        {Res + "/paks/PAKS_COOKED2/Engine/Content/X/a.pak", "/Engine/X"},
        {Res + "/Global/a.pak", ""},
        {Res + "/../Content/a.pak", ""},
    };
    for (const auto& [Path, MountPoint] : Cases)
        EXPECT_EQ(PakUnit::GetMountPoint(Path), MountPoint) << Path.toStdString();
}

TEST_F(Resources, TexturesWithOptionsAreFetchedOnceAndSharedWhileOthersAreReadAnew)
{
    Server.Answer = [](const ScriptedServer::FRequest&) { return ScriptedServer::Http(Png()); };
    const QString Address = Server.GetUrl() + "pictures/wood.png";
    std::vector<std::shared_ptr<UTexture2D>> Got;
    const auto Ask = [&](std::optional<FResourceTextureOption> Option) {
        UResourceModule::Get()
            ->Load(EResourceKind::Texture, Address, Option)
            .Bind(this, [&](UResourceLoadBase& Request) { Got.push_back(Request.GetTexture()); });
    };
    const FResourceTextureOption Clamped{.WrapX = 1, .WrapY = 1};
    Ask(Clamped);
    Ask(Clamped);
    WaitUntil([&] {
        World->Tick(0.02F);
        return Got.size() == 2;
    });
    ASSERT_TRUE(Got[0]);
    EXPECT_EQ(Got[0], Got[1]);
    EXPECT_EQ(Got[0]->GetSettings().AddressX, ETextureAddress::Clamp);
    EXPECT_TRUE(QFileInfo(ResourceFolder() + "/Global/wood.png").isFile());

    Ask(Clamped);
    Ask(std::nullopt);
    // An empty address, as a tile without a picture asks, fails at once.
    UResourceModule::Get()->Load(EResourceKind::Texture, "").Bind(this, [&](UResourceLoadBase& Request) {
        EXPECT_EQ(Request.GetState(), EResourceState::Failed);
        Got.push_back(Request.GetTexture());
    });
    Advance(0.5F);
    ASSERT_EQ(Got.size(), 5);
    EXPECT_EQ(Got[2], Got[0]);
    ASSERT_TRUE(Got[3]);
    EXPECT_NE(Got[3], Got[0]);
    EXPECT_FALSE(Got[4]);
    EXPECT_EQ(Server.Requests.size(), 1);
}

TEST_F(Resources, AtMostAHundredPathsAreFetchedAtOnceAndTheRestWaitInOrder)
{
    // The server never answers, so every transfer stays under way.
    Server.Answer = [](const ScriptedServer::FRequest&) { return QByteArray(); };
    std::vector<EResourceState> States;
    std::vector<std::shared_ptr<PathRecord>> Records;
    for (int Index = 0; Index < 150; ++Index) {
        auto Record = std::make_shared<PathRecord>();
        Record->Kind = EResourceKind::Texture;
        Record->Path = Server.GetUrl() + QString("pictures/%1.png").arg(Index);
        PathUnit::AppendPath(Record);
        Records.push_back(Record);
    }
    // A second request for a waiting path joins it.
    auto Again = std::make_shared<PathRecord>();
    Again->Kind = EResourceKind::Texture;
    Again->Path = Records.back()->Path;
    PathUnit::AppendPath(Again);
    EXPECT_EQ(Again->State, EResourceState::Queued);

    Advance(0.25F);
    const auto Count = [&](EResourceState State) {
        return std::ranges::count_if(Records, [&](const auto& Record) { return Record->State == State; });
    };
    EXPECT_EQ(Count(EResourceState::Downloading), 100);
    EXPECT_EQ(Count(EResourceState::Queued), 50);
    EXPECT_EQ(Records[99]->State, EResourceState::Downloading);
    EXPECT_EQ(Records[100]->State, EResourceState::Queued);
    EXPECT_EQ(Again->State, EResourceState::Queued);
}

TEST(ResourcesWithoutACache, ARequestThatWouldDownloadFailsOnceAndSaysWhy)
{
    // The log needs the cache folder only to open its file.
    std::optional<SaveHelper> Saves(std::in_place);
    const QDir LogFolder(Saves->GetFilePath(EFileKind::LogFolder));
    HiddenSettings::Parse(R"({"LogFile":true})");
    const LogHelper Logs;
    Saves.reset();

    UWorld World;
    World.BeginPlay();
    World.SpawnActor<AActor>()->CreateComponent<UResourceModule>()->RegisterComponent();
    const struct {
        EResourceKind Kind;
        QString Path;
        std::optional<FResourceTextureOption> Option;
    } Cases[] = {
        {EResourceKind::Asset, "/Game/Models/Chair01/Mesh_Chair01", std::nullopt},
        {EResourceKind::Texture, "http://127.0.0.1:9/shared.png", FResourceTextureOption{}},
        {EResourceKind::Texture, "http://127.0.0.1:9/plain.png", std::nullopt},
        {EResourceKind::Custom, "Models/sofa.fbx", std::nullopt},
    };
    // By path: the state of each delivery, and whether it came empty.
    std::map<QString, std::vector<std::pair<EResourceState, bool>>> Delivered;
    for (const auto& Case : Cases)
        UResourceModule::Get()
            ->Load(Case.Kind, Case.Path, Case.Option)
            .Bind(WeakOwner::None(), [&Delivered, Kind = Case.Kind](UResourceLoadBase& Request) {
                const bool bEmpty = Kind == EResourceKind::Asset     ? !Request.GetAssetAs<UStaticMesh>()
                                    : Kind == EResourceKind::Texture ? !Request.GetTexture()
                                                                     : Request.GetCustomPath().isEmpty();
                Delivered[Request.GetLoadPath()].emplace_back(Request.GetState(), bEmpty);
            });
    for (int Tick = 0; Tick < 10; ++Tick)
        World.Tick(0.125F);
    World.EndPlay();

    QStringList Events;
    for (const QFileInfo& File : LogFolder.entryInfoList(QDir::Files))
        for (const QString& Line : Files::ReadText(File.filePath()).value_or("").split("\r\n", Qt::SkipEmptyParts))
            if (!Line.startsWith("FS-"))
                Events.push_back(Line.mid(Line.indexOf(':') + 1));
    for (const auto& Case : Cases) {
        EXPECT_EQ(Delivered[Case.Path], (std::vector{std::pair{EResourceState::Failed, true}}))
            << Case.Path.toStdString();
        EXPECT_EQ(Events.filter(Case.Path), QStringList{Case.Path + ",no cache to download into"})
            << Events.join('\n').toStdString();
    }
}

TEST(ResourceGeometry, ADynamicMeshGroupsItsTrianglesByMaterialIdAndTakesColoursWithoutAlpha)
{
    FResourceGeometry Geometry;
    Geometry.Vertices = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    // The seventh index begins no triangle.
    Geometry.Triangles = {0, 1, 2, 0, 2, 3, 1};
    Geometry.Colors = {{0.5F, 0.25F, 1, 0.2F}};
    const struct {
        std::vector<int> Groups;
        std::vector<int> TrianglesPerSection;
    } Cases[] = {{{}, {2}}, {{0, 2}, {1, 0, 1}}, {{1, 1}, {0, 2}}};
    for (const auto& Case : Cases) {
        Geometry.TriangleGroups = Case.Groups;
        FMeshData Mesh{.Vertices = {FMeshVertex{}}};
        UResourceModule::UpdateDynamicMesh(Mesh, Geometry);
        std::vector<int> PerSection;
        for (const FMeshSection& Section : Mesh.Sections) {
            EXPECT_EQ(Section.MaterialIndex, std::ssize(PerSection));
            PerSection.push_back(Section.NumTriangles);
        }
        EXPECT_EQ(PerSection, Case.TrianglesPerSection);
        ASSERT_EQ(Mesh.Vertices.size(), 4U);
        EXPECT_EQ(Mesh.Vertices[0].Color, FVector4f(0.5F, 0.25F, 1, 1));
        EXPECT_EQ(Mesh.Vertices[3].Color, FVector4f(0, 0, 0, 1));
    }
}
