#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Script/ScriptClasses.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptHost.h"
#include "Platform/World/Engine.h"
#include "Platform/World/GameFramework.h"
#include "Tests/Support/Printers.h"

namespace {

class AReplaceGameMode : public AGameModeBase {
public:
    AReplaceGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// The script's side of a hole with two door models, 5 "/door/a" and 7 "/door/b": a confirmed record swaps the door
// that stands there for the one it names.
constexpr char DoorScript[] = R"(const native = require('native'), element = native.Arguments.Element;
element.OnReplaceHomeHoleRef = (replace, deleted, libraries) => {
    if (!replace.bConfirm) return;
    const [gone, made] = replace.ReplaceUrl === '/door/b' ? [5, 7] : [7, 5];
    deleted.value = [gone];
    libraries.value = [{ObjectID: made, LoadPath: replace.ReplaceUrl, TagList: ['hole-door', 'holeid:3', 'index:1']}];
};)";

class DoorReplacement : public testing::Test {
protected:
    DoorReplacement() { Files::Write(Root + "/main.js", DoorScript); }

    // The ids of the home's element actors that are still there.
    static std::vector<int> Doors()
    {
        std::vector<int> Ids;
        for (const auto& [Id, Actor] : UHomeModule::Get()->LayerManager->ElementActors)
            if (Actor.Get())
                Ids.push_back(Id);
        return Ids;
    }

    static FSceneElementReplaceHome Record(const QString& Url)
    {
        return {.HoleID = 3, .Index = 1, .ReplaceLogo = "door-logo:", .ReplaceUrl = Url, .bConfirm = true};
    }

    static void Undo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionUndo); }
    static void Redo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionRedo); }

    Engine App{{.GameMode = FProjectClasses::Make<AReplaceGameMode>}};
    std::shared_ptr<UTypeScriptChannelElement> Element = UTypeScriptChannelElement::Make();
    std::shared_ptr<UTypeScriptChannelHome> Home = UTypeScriptChannelHome::Make();
    const QString Root = Paths::ProjectDir() + "/Scripts";
    std::string Logged;
    std::optional<ScriptHost> Host;
};

TEST_F(DoorReplacement, UndoAndRedoSwapTheDoorModelsThroughTheScript)
{
    std::vector<AElementActor*> Made;
    Home->ChangeHomeScene(Made, {}, {{.ObjectID = 5, .LoadPath = "/door/a", .TagList = {"hole-door"}}});
    ASSERT_EQ(Made.size(), 1u);
    Host.emplace(ListScriptClasses(), Root,
                 [this](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
    ASSERT_TRUE(Host->Start("main", {{"Element", Element.get()}})) << Logged;

    UStackModule::Get()->NewStack<UStackTemplateReplace>(Record("/door/b"), Record("/door/a"));
    EXPECT_THAT(Doors(), testing::ElementsAre(7)) << Logged;
    Undo();
    EXPECT_THAT(Doors(), testing::ElementsAre(5)) << "the door that stood there comes back";
    Redo();
    EXPECT_THAT(Doors(), testing::ElementsAre(7));
}

TEST_F(DoorReplacement, WithoutAnAnswerNothingIsRemoved)
{
    std::vector<AElementActor*> Made;
    Home->ChangeHomeScene(Made, {}, {{.ObjectID = 5, .LoadPath = "/door/a"}});
    // No script has bound the question: both lists stay empty.
    UStackModule::Get()->NewStack<UStackTemplateReplace>(Record("/door/b"), Record("/door/a"));
    Undo();
    EXPECT_THAT(Doors(), testing::ElementsAre(5));
}

// The 3D home goes wholly, even where its parts came with one id twice.
TEST_F(DoorReplacement, ADoorThatTakesTheIdOfAnotherPutsThatOneAway)
{
    Home->BuildScene({}, {{.ObjectID = 5, .LoadPath = "/door/a"}, {.ObjectID = 5, .LoadPath = "/door/b"}});
    std::vector<AElementActor*> Made;
    Home->ChangeHomeScene(Made, {}, {{.ObjectID = 5, .LoadPath = "/door/a"}});
    ASSERT_EQ(App.GetWorld()->GetActors<AElementActor>(), Made);
    UHomeModule::Get()->LayerManager->DropElementActors();
    EXPECT_TRUE(App.GetWorld()->GetActors<AElementActor>().empty());
}

} // namespace
