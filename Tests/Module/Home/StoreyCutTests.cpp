#include "Module/Canvas/CanvasModule.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>

namespace {

class AStoreyGameMode : public AGameModeBase {
public:
    AStoreyGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UDesignModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UResourceModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// Three storeys of 270, 300 and 250 cm, each with a floor, a wall up to the next floor, a beam under its ceiling and a
// door model, as the script builds the 3D home.
class StoreyCut : public testing::Test {
protected:
    StoreyCut()
    {
        Channel.InitLayer({0, 310, 650, 940});
        Build();
    }

    static HomeLayerManager& Layers() { return *UHomeModule::Get()->LayerManager; }

    void Build()
    {
        std::vector<FResourceGeometry> Bodies;
        std::vector<FResourceLibrary> Doors;
        StoreyOf.clear();
        for (const LayerPtr& Layer : Layers().Layers) {
            const double Floor = Layer->GetGlobalHeight();
            const double Ceiling = Floor + Layer->Height->Value;
            const auto Box = [&](double Low, double High, const QString& Tag) {
                FResourceGeometry Body;
                Body.ObjectID = ++LastId;
                Body.Vertices = {{0, 0, Low}, {400, 0, Low}, {400, 300, High}, {0, 300, High}};
                Body.Triangles = {0, 1, 2, 0, 2, 3};
                Body.TagList = {Tag};
                Bodies.push_back(Body);
                StoreyOf[LastId] = Layer->Level;
            };
            Box(Floor, Floor, "HomeFloor");
            Box(Floor, Ceiling + HomeLayer::Gap, "HomeWall");
            Box(Ceiling - 30, Ceiling, "HomeBracing");
            Doors.push_back({.ObjectID = ++LastId,
                             .LoadPath = "/door/a",
                             .Matrix = glm::translate(FMatrix(1), FVector(100, 0, Floor)),
                             .TagList = {"hole-door"}});
            StoreyOf[LastId] = Layer->Level;
        }
        Channel.BuildScene(Bodies, Doors);
    }

    static void SwitchTo(EInputWorkType Work) { UInputModule::Get()->SetNowWork(Work, std::make_shared<InputWork>()); }

    // The levels of the storeys of which some piece shows, and of those of which some piece is hidden.
    std::pair<std::set<int>, std::set<int>> ShownAndHidden() const
    {
        std::set<int> Shown, Hidden;
        for (const auto& [Id, Weak] : Layers().ElementActors)
            if (const AElementActor* Actor = Weak.Get())
                (Actor->IsHidden() ? Hidden : Shown).insert(StoreyOf.at(Id));
        return {Shown, Hidden};
    }

    Engine App{{.GameMode = FProjectClasses::Make<AStoreyGameMode>}};
    UTypeScriptChannelHome Channel;
    std::map<int, int> StoreyOf;
    int LastId = 0;
};

TEST_F(StoreyCut, TheDesignWorkShowsTheStoreyOfThePlanWholeAndNothingOfTheOthersWhileTheSceneShowsThemAll)
{
    using Levels = std::set<int>;
    for (const int Level : {1, 0, 2}) {
        Layers().EditLevel = Level;
        SwitchTo(EInputWorkType::Design);
        Levels Others{0, 1, 2};
        Others.erase(Level);
        EXPECT_EQ(ShownAndHidden(), std::pair(Levels{Level}, Others)) << Level;
        SwitchTo(EInputWorkType::Scene);
        EXPECT_EQ(ShownAndHidden(), std::pair(Levels{0, 1, 2}, Levels{})) << Level;
    }

    // The home built again in the design work, as an undo does, is cut as it comes.
    SwitchTo(EInputWorkType::Design);
    Build();
    EXPECT_EQ(ShownAndHidden(), std::pair(Levels{2}, Levels{0, 1}));
}

} // namespace
