#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"

namespace {

class AChannelGameMode : public AGameModeBase {
public:
    AChannelGameMode()
    {
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
    }
};

// The run of a solution that is already on the server.
struct FSavedSolutionGame : UMainGameInstance {
    FSavedSolutionGame()
    {
        SetGlobal(this);
        SolutionFileId = "b61f";
    }
    ~FSavedSolutionGame() override { SetGlobal(nullptr); }
};

const QString Box = QString::number(static_cast<int>(EElementSketchType::Box));

class Channels : public testing::Test {
protected:
    // The active nodes, a folder with its contents in brackets: "a G[b c]".
    QString Tree(const UOutlineObject* Folder = nullptr) const
    {
        QStringList Names;
        for (const UOutlineObject* Child : (Folder ? Folder : Outline.GetTopFolder())->GetChildren())
            if (Child->bActive)
                Names.append(Child->IsFolder() ? Child->GetText() + "[" + Tree(Child) + "]" : Child->GetText());
        return Names.join(' ');
    }

    void Sketch(const FOutlineInfoElement& Place, const FMatrix& Matrix = FMatrix(1))
    {
        Element.InitExtendedData(EElementActorType::Sketch, Place, Matrix, {Box});
    }

    Engine App{{.GameMode = FProjectClasses::Make<AChannelGameMode>}};
    UOutlineModule& Outline = *UOutlineModule::Get();
    UTypeScriptChannelElement Element;
    UTypeScriptChannelMaterial Material;
};

TEST_F(Channels, FoldersComeParentsFirstAndALoopingListEnds)
{
    Element.CreateOutlineFolder({{.OwnGUID = "A", .GUID = "B", .Text = "b"},
                                 {.OwnGUID = "", .GUID = "A", .Text = "a", .bFold = true},
                                 {.OwnGUID = "nowhere", .GUID = "C", .Text = "c"},
                                 {.OwnGUID = "", .GUID = "", .Text = "blank"},
                                 {.OwnGUID = "B", .GUID = "A", .Text = "again"},
                                 {.OwnGUID = "A", .GUID = "A", .Text = "itself"}});
    EXPECT_EQ(Tree(), "a[b[again[itself[]]]] blank[]") << "a GUID names the last folder that took it";
    EXPECT_TRUE(Outline.GetTopFolder()->GetChildren()[0]->GetFolder()->IsFold());
}

TEST_F(Channels, ARestoredTreeIsSortedAndItsFoldersFollowAllTheirElements)
{
    Element.CreateOutlineFolder({{.GUID = "F1", .Text = "f1", .InitIndex = 1}, {.GUID = "F0", .Text = "f0"}});
    Sketch({.OwnGUID = "F0", .GUID = "e1", .Text = "hidden", .bHide = true, .InitIndex = 0});
    Sketch({.OwnGUID = "F0", .GUID = "e2", .Text = "shown", .InitIndex = 1});
    Sketch({.GUID = "e3", .Text = "top1", .InitIndex = 1});
    Sketch({.GUID = "e4", .Text = "top0", .InitIndex = 0});
    Sketch({}, FTransform{.Translation = {10, 20, 30}}.ToMatrix());

    Element.OverInitOutline();
    EXPECT_EQ(Tree(), "f0[hidden shown] f1[] top0 Element top1");
    EXPECT_FALSE(Outline.FindFolder("F0")->IsHide()) << "one of its elements is shown";
    EXPECT_THAT(Outline.GetActorList().back()->GetActorLocation(), IsNear(FVector(10, 20, 30)));
}

TEST_F(Channels, ALibraryModelWithAMatrixThatIsNoNumberKeepsItsPlace)
{
    FMatrix Matrix = FTransform{.Translation = {10, 20, 30}}.ToMatrix();
    Element.InitLibrary({.ObjectID = 7, .LoadPath = "/Models/Chair", .Matrix = Matrix, .LibraryScale = FVector(2)}, {});
    Matrix[3][0] = std::numeric_limits<double>::quiet_NaN();
    Element.InitLibrary({.ObjectID = 8, .LoadPath = "/Models/Chair", .Matrix = Matrix}, {});

    const std::vector<AElementActor*> Placed = Outline.GetActorList();
    ASSERT_EQ(Placed.size(), 2u);
    EXPECT_EQ(Tree(), "Library Library");
    EXPECT_THAT(Placed[0]->LocationParam->Value, IsNear(FVector(10, 20, 30)));
    EXPECT_THAT(Placed[0]->ScaleParam->Value, IsNear(FVector(2)));
    EXPECT_THAT(Placed[1]->LocationParam->Value, IsNear(FVector(0)));
    EXPECT_EQ(Placed[1]->GetTSID(), 8);
}

TEST_F(Channels, TheOutlineIsListedWithOneGuidEach)
{
    Element.CreateOutlineFolder({{.GUID = "F", .Text = "f"}});
    Sketch({.OwnGUID = "F", .GUID = "x", .Text = "inside"});
    Sketch({.GUID = "y", .Text = "outside"});
    UOutlineObject* Twin = Outline.GetTopFolder()->GetChildren().back();
    Outline.SetObjectID(*Twin, "F");

    std::vector<UOutlineObject*> Listed;
    Element.GetOutlineDataList(Listed);
    ASSERT_EQ(Listed.size(), 3u);
    EXPECT_EQ(Listed[1]->GetText(), "inside") << "a folder comes just before its contents";
    EXPECT_EQ(Listed[0]->GetID(), "F");
    EXPECT_EQ(Listed[2]->GetID().size(), 32);
    EXPECT_EQ(Outline.FindObject(Listed[2]->GetID()), Listed[2]);
}

TEST_F(Channels, MaterialsAreReplacedFlaggedAndDeletedAsTheScriptSays)
{
    Material.InitMaterialList({{3, {.Name = "默认"}}, {4, {.Name = "oak", .Data = "{}"}}}, true);
    const UElementModule& Elements = *UElementModule::Get();
    EXPECT_EQ(Material.GetMaterialList(), (std::vector{3, 4}));
    EXPECT_TRUE(Elements.FindMaterial(3)->Default);
    EXPECT_FALSE(Elements.FindMaterial(4)->Default);

    Material.InitMaterialList({{4, {}}, {9, {}}, {5, {.Ref = "/木/oak"}}}, false);
    EXPECT_TRUE(Elements.FindMaterial(4)->Delete);
    EXPECT_FALSE(Elements.FindMaterial(9));
    EXPECT_EQ(Material.GetMaterialList(), (std::vector{3, 4, 5}));

    int Notices = 0;
    UElementModule::Get()->OnMaterialListChange.Bind(&Material, [&] { ++Notices; });
    Material.InitMaterialList({{6, {.Name = "oak", .Data = "old"}}}, false);
    EXPECT_EQ(Elements.FindMaterial(6)->Data, "old") << "without a script the sent text is kept";
    Material.InitMaterialList({}, true);
    EXPECT_TRUE(Material.GetMaterialList().empty());
    EXPECT_EQ(Notices, 2);
}

TEST_F(Channels, ANewSolutionTakesTheDefaultsItHas)
{
    UStackModule& Stack = *UStackModule::Get();
    Material.InitMaterialList({{3, {.Ref = "/瓷砖/Inst_瓷砖_79"}}, {4, {.Name = "白墙", .Type = "乳胶漆"}}}, true);
    Material.InitDefaultMaterial();
    EXPECT_EQ(Stack.DefaultWallMaterialID, 4);
    EXPECT_TRUE(UElementModule::Get()->FindMaterial(3)->Default);

    Material.InitMaterialList({{3, {.Ref = "/瓷砖/Inst_瓷砖_79"}}}, true);
    Material.InitDefaultMaterial();
    EXPECT_EQ(Stack.DefaultWallMaterialID, -1) << "no script made the paint";

    Stack.DefaultWallMaterialID = 12;
    Material.InitMaterialList({}, true);
    {
        const FSavedSolutionGame Saved;
        Material.InitDefaultMaterial();
        EXPECT_EQ(Stack.DefaultWallMaterialID, 12) << "a saved solution keeps its defaults";
        EXPECT_FALSE(UElementModule::Get()->FindMaterial(-1));
    }
    EXPECT_THAT(
        UTypeScriptChannelMaterial::DefaultPaintText().toStdString(),
        testing::StartsWith(R"({"type": "乳胶漆","color": {"r":1,"g":1,"b":1,"a":1},"baseColorluminance": 0,)"));
}

} // namespace
