#include "FurnishJourney.h"
#include "ModuleBase/Element/Mesh/ElementActorImportMesh.h"
#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Library/CustomView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/TextBoxWidget.h"

#include <QDirIterator>

namespace {

// A designer's own model: imported from a file with its texture inside, renamed, placed, kept and deleted.
struct CustomModel : Furnish {
    static AElementActorImportMesh* Placed()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<AElementActorImportMesh*>(Actor))
                return Found;
        return nullptr;
    }

    static bool IsTextured(const AElementActorImportMesh& Model)
    {
        const UStaticMeshComponent& Mesh = *Model.MeshComponent;
        if (!Mesh.GetStaticMesh())
            return false;
        for (int Slot = 0; Slot < Mesh.GetNumMaterials(); ++Slot)
            if (const auto Material = Mesh.GetMaterial(Slot); Material && Material->GetModel().BaseColorTexture)
                return true;
        return false;
    }

    static const UCustomImport* Record()
    {
        const auto& Map = UCustomModule::Get()->CustomMap;
        return Map.empty() ? nullptr : UCustomModule::Get()->FindImport(Map.begin()->first);
    }

    UCustomContentView* ShowTile(const QString& Name)
    {
        if (!Main().IsPageShow(EViewPageType::Custom))
            Click(FindNamed("MainCustom"));
        UCustomContentView* Tile = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (Tile = FindNamed<UCustomContentView>("Custom:" + Name)) != nullptr; }));
        Step(2);
        return Tile;
    }

    void ChooseFromMenuOf(QWidget* Tile, const QString& Entry)
    {
        ASSERT_TRUE(Tile);
        Click(Tile, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([&] { return FindNamed(Entry); }));
        Step(2);
        Click(FindNamed(Entry));
        Step(2);
    }
};

// The tile keeps its new name and its picture after a restart, the reopened solution shows the model with its texture,
// and deleting the tile takes the placed copy away.
TEST_F(CustomModel, AnImportedModelIsRenamedPlacedKeptAndDeletedWithItsPlacedCopy)
{
    EnterFlatIn3D();
    Click(FindNamed("MainCustom"));
    {
        const FileDialogAnswer Answer({"/usr/share/assimp/models/FBX/embedded_ascii/box.FBX"});
        Click(FindNamed("CustomNew"));
        ASSERT_TRUE(WaitUntil([&] { return Record() != nullptr; }));
    }
    ASSERT_TRUE(WaitUntil([&] { return Record()->Status == ECustomStatusType::OK && Record()->Icon; }));
    const QString Guid = Record()->Guid;

    ChooseFromMenuOf(ShowTile("box"), "Rename");
    const auto* Confirm = Find<UConfirmView>();
    ASSERT_TRUE(Confirm);
    Click(Find<UTextBoxWidget>([&](UTextBoxWidget& Box) { return Confirm->isAncestorOf(&Box); }));
    Tap(Qt::CTRL | Qt::Key_A);
    Type("带图方盒");
    Click(FindNamed("ConfirmOk"));
    UCustomContentView* Tile = ShowTile("带图方盒");
    ASSERT_TRUE(Tile);
    Screenshot("custom-renamed");

    Click(Tile);
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    const QPoint Spot = OnFloor(0.3, 0.5);
    MoveTo(Spot - QPoint(5, 5));
    MoveTo(Spot);
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && USceneModule::Get()->CanPut(); }));
    ClickInScene(Spot);
    ASSERT_TRUE(Placed());
    EXPECT_TRUE(IsTextured(*Placed())) << "the model wears the texture of its file";
    SaveAs("自己的模型");
    Stop();

    ReopenSaved("自己的模型");
    BackIn3D();
    ASSERT_TRUE(WaitUntil([] { return Placed() && IsTextured(*Placed()); })) << "the reopened model has its texture";
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->Guid, Guid);
    Tile = ShowTile("带图方盒");
    ASSERT_TRUE(Tile) << "the tile keeps its new name";
    EXPECT_TRUE(WaitUntil([] { return Record()->Icon != nullptr; })) << "and its picture";
    Screenshot("custom-reopened");

    ChooseFromMenuOf(Tile, "Delete");
    EXPECT_TRUE(WaitUntil([] { return Placed() == nullptr; })) << "the placed copy goes with the tile";
    EXPECT_FALSE(FindNamed("Custom:带图方盒"));
}

} // namespace

namespace {

struct Downloads : Furnish {
    // The files below the resource folder, with the times they were last written.
    static std::map<QString, QDateTime> ResourceFiles()
    {
        std::map<QString, QDateTime> Found;
        QDirIterator Each(SaveHelper::Get()->GetFilePath(EFileKind::ResourceFolder), QDir::Files,
                          QDirIterator::Subdirectories);
        while (Each.hasNext()) {
            const QFileInfo File = Each.nextFileInfo();
            Found[File.filePath()] = File.lastModified();
        }
        return Found;
    }

    static AElementActorLibrary* Model()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<AElementActorLibrary*>(Actor))
                return Found;
        return nullptr;
    }

    static bool IsTextured(const AElementMeshActor* Element)
    {
        if (!Element || !Element->MeshComponent->GetStaticMesh())
            return false;
        for (int Slot = 0; Slot < Element->MeshComponent->GetNumMaterials(); ++Slot)
            if (const auto Material = Element->MeshComponent->GetMaterial(Slot);
                Material && Material->GetModel().BaseColorTexture)
                return true;
        return false;
    }
};

// A model of the library comes with its pack and its list of what it needs below the resource folder; placed again
// after a restart it is read from there, and none of those files is fetched again.
TEST_F(Downloads, AModelsPacksAreKeptBelowTheResourceFolderAndNotFetchedAgainAfterARestart)
{
    EnterFlatIn3D();
    const auto IsOfTheBed = [](const QString& Path) { return Path.contains("/DoubleBed01/"); };
    ASSERT_FALSE(std::ranges::any_of(ResourceFiles(), IsOfTheBed, [](const auto& Each) { return Each.first; }))
        << "the cache starts without it";
    PlaceFromLibrary("床", OnFloor(0.4, 0.5));
    ASSERT_TRUE(WaitUntil([] { return IsTextured(Model()); })) << "the model stands there with its textures";
    const std::map<QString, QDateTime> Fetched = ResourceFiles();
    QStringList Own;
    for (const auto& [Path, Written] : Fetched)
        if (IsOfTheBed(Path))
            Own << QFileInfo(Path).suffix();
    EXPECT_TRUE(Own.contains("pak") && Own.contains("uimp")) << Own.join(' ').toStdString();
    SaveAs("一张床");
    Stop();

    ReopenSaved("一张床");
    BackIn3D();
    ASSERT_TRUE(WaitUntil([] { return IsTextured(Model()); }));
    const std::map<QString, QDateTime> After = ResourceFiles();
    for (const auto& [Path, Written] : Fetched) {
        const auto Now = After.find(Path);
        ASSERT_NE(Now, After.end()) << Path.toStdString();
        EXPECT_EQ(Now->second, Written) << Path.toStdString() << " was fetched again";
    }
    EXPECT_EQ(std::ranges::count_if(After, IsOfTheBed, [](const auto& Each) { return Each.first; }),
              std::ranges::count_if(Fetched, IsOfTheBed, [](const auto& Each) { return Each.first; }));
}

} // namespace
