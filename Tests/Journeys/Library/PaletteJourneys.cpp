#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "Platform/Core/Files.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/UI/TextBlock.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Support/DamagedModels.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Library/CustomView.h"
#include "ViewBase/Library/MaterialView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/SearchBoxWidget.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

struct Palettes : Journey {
    void SetUp() override
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        Step(2);
    }

    void TearDown() override { ModelImport::HoldReadersForTests(0); }

    // Tiles whose notice over the picture reads so.
    int TilesSaying(const QString& Notice) const
    {
        int Count = 0;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (const auto* Text = Cast<UTextBlock>(Widget);
                Text && Widget->objectName() == "CustomFail" && Widget->isVisible() && Text->GetText() == Notice)
                ++Count;
        return Count;
    }

    static const FScenePutInfo* Put()
    {
        return USceneModule::Get()->IsPutElement() ? USceneModule::Get()->GetElementWork().GetPut().get() : nullptr;
    }
};

TEST_F(Palettes, ABodyOrALightStartsItsPlacement)
{
    Click(FindNamed("MainBaseElement"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:立方体"); }));
    Click(FindNamed("Base:立方体"));
    ASSERT_TRUE(WaitUntil([] { return Put(); }));
    EXPECT_EQ(Put()->ElementType, EElementActorType::Sketch);
    EXPECT_EQ(Put()->SketchType, EElementSketchType::Box);
    Click(FindNamed("Base:射灯"));
    ASSERT_TRUE(WaitUntil([] { return Put() && Put()->ElementType == EElementActorType::Light; }));
    EXPECT_EQ(Put()->LightType, EElementLightType::Spot);
    Screenshot("palette-elements");
}

TEST_F(Palettes, TheSceneMaterialsFollowTheSceneList)
{
    Click(FindNamed("MainMaterial"));
    auto* Page = Cast<UMaterialView>(UBaseMainView::Get()->FindPage(EViewPageType::Material));
    ASSERT_TRUE(Page);
    Step(2);
    EXPECT_EQ(static_cast<std::size_t>(Page->TLVList->GetNumItems()), UElementModule::Get()->GetMaterialList().size());
    Screenshot("palette-materials");
}

TEST_F(Palettes, AnImportedModelIsListedFoundByNameAndPlaced)
{
    Click(FindNamed("MainCustom"));
    auto* Page = Cast<UCustomView>(UBaseMainView::Get()->FindPage(EViewPageType::Custom));
    ASSERT_TRUE(Page);
    {
        const FileDialogAnswer Answer({"/usr/share/assimp/models/FBX/cubes_nonames.fbx"});
        Click(FindNamed("CustomNew"));
        ASSERT_TRUE(WaitUntil([&] { return Page->TLVContent->GetNumItems() == 1; }));
    }
    ASSERT_TRUE(WaitUntil([&] {
        const auto& Record = UCustomModule::Get()->CustomMap.begin()->second;
        return Record->Status == ECustomStatusType::OK && Record->Icon;
    }));
    Step(2);
    Screenshot("palette-custom");

    Click(FindNamed("CustomSearch"));
    Type("chair");
    Tap(Qt::Key_Return);
    EXPECT_TRUE(WaitUntil([&] { return Page->TLVContent->GetNumItems() == 0; }));
    Page->SearchText->SetText("CUBES");
    Tap(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Page->TLVContent->GetNumItems() == 1; }));
    Step(2);
    Click(FindNamed("Custom:cubes_nonames"));
    ASSERT_TRUE(WaitUntil([] { return Put(); }));
    EXPECT_EQ(Put()->ID, UCustomModule::Get()->CustomMap.begin()->first);
}

// A file that will not import, or that breaks the model library, shows on its tile as failed and cannot be placed;
// the next start shows it so again without reading it.
TEST_F(Palettes, AnImportThatFailsSaysSoOnItsTileAlsoAfterARestart)
{
    const QTemporaryDir Scratch;
    const std::pair<QString, QByteArray> Files[] = {{"broken", "no model in here"},
                                                    {"damaged", DamagedModels::ReadTwiceFreeing()}};
    Click(FindNamed("MainCustom"));
    const auto Page = [] { return Cast<UCustomView>(UBaseMainView::Get()->FindPage(EViewPageType::Custom)); };
    ASSERT_TRUE(Page());
    for (const auto& [Name, Bytes] : Files) {
        const QString Path = Scratch.filePath(Name + ".fbx");
        ASSERT_TRUE(Files::Write(Path, Bytes));
        const FileDialogAnswer Answer({Path});
        const int Before = Page()->TLVContent->GetNumItems();
        Click(FindNamed("CustomNew"));
        ASSERT_TRUE(WaitUntil([&] { return Page()->TLVContent->GetNumItems() == Before + 1; }));
    }
    const auto Failed = [&] { return TilesSaying("导入失败"); };
    ASSERT_TRUE(WaitUntil([&] { return Failed() == 2; }));
    for (const auto& [Guid, Record] : UCustomModule::Get()->CustomMap)
        EXPECT_EQ(Record->Status, ECustomStatusType::Fail);
    Step(2);
    Screenshot("palette-custom-failed");
    Click(FindNamed("Custom:damaged"));
    Step(2);
    EXPECT_FALSE(Put());

    Stop();
    SetUp();
    Click(FindNamed("MainCustom"));
    ASSERT_TRUE(WaitUntil([&] { return Failed() == 2; }));
    for (const auto& [Guid, Record] : UCustomModule::Get()->CustomMap)
        EXPECT_FALSE(Record->bNeedLoad);
}

// A file whose reader is held up holds up nothing else: its tile says that it is being read while the window paints
// and answers clicks elsewhere, and the model arrives in the end. Quitting during such a reading does not wait for it,
// and the next start reads the file again.
TEST_F(Palettes, AModelThatTakesLongToReadLeavesTheWindowAnswering)
{
    constexpr int HeldMilliseconds = 8'000;
    const QString Cubes = "/usr/share/assimp/models/FBX/cubes_nonames.fbx";
    ModelImport::HoldReadersForTests(HeldMilliseconds);
    Click(FindNamed("MainCustom"));
    const auto Page = [] { return Cast<UCustomView>(UBaseMainView::Get()->FindPage(EViewPageType::Custom)); };
    ASSERT_TRUE(Page());
    QElapsedTimer Reading;
    {
        const FileDialogAnswer Answer({Cubes});
        Click(FindNamed("CustomNew"));
        Reading.start();
        ASSERT_TRUE(WaitUntil([&] { return Page()->TLVContent->GetNumItems() == 1; }));
    }
    ASSERT_TRUE(WaitUntil([&] { return TilesSaying("载入中") == 1; }));
    const std::shared_ptr<UCustomBase> Record = UCustomModule::Get()->CustomMap.begin()->second;
    Screenshot("palette-custom-loading");

    Click(FindNamed("MainBaseElement"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:立方体"); }));
    Click(FindNamed("Base:立方体"));
    ASSERT_TRUE(WaitUntil([] { return Put(); }));
    ASSERT_LT(Reading.elapsed(), HeldMilliseconds) << "the clicks were not answered during the reading";
    EXPECT_EQ(Record->Status, ECustomStatusType::Loading);
    Tap(Qt::Key_Escape);

    Click(FindNamed("MainCustom"));
    ASSERT_TRUE(WaitUntil([&] { return Record->Status == ECustomStatusType::OK && Record->Icon; }));
    EXPECT_GE(Reading.elapsed(), HeldMilliseconds);
    ASSERT_TRUE(WaitUntil([&] { return TilesSaying("载入中") == 0 && FindNamed("Custom:cubes_nonames"); }));
    Click(FindNamed("Custom:cubes_nonames"));
    ASSERT_TRUE(WaitUntil([] { return Put(); }));
    Tap(Qt::Key_Escape);

    ModelImport::HoldReadersForTests(60'000);
    ASSERT_TRUE(UCustomModule::Get()->UpdateCustom(Record->Guid));
    ASSERT_TRUE(WaitUntil([&] { return Record->Status == ECustomStatusType::Loading; }));
    QElapsedTimer Quitting;
    Quitting.start();
    Stop();
    EXPECT_LT(Quitting.elapsed(), 3'000);
    ModelImport::HoldReadersForTests(0);
    SetUp();
    Click(FindNamed("MainCustom"));
    ASSERT_TRUE(WaitUntil([&] {
        const auto& Again = UCustomModule::Get()->CustomMap.begin()->second;
        return Again->Status == ECustomStatusType::OK;
    }));
}

} // namespace
