#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/NumberWidget.h"

#include <QRegularExpression>
#include <QToolTip>

namespace {

// One room with a door and a window in its far wall, seen in 3D from above its near wall.
struct PropertyJourney : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(DrawRooms({{{600, 220}, {1000, 520}}}));
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({{700, 220}});
        Click(FindNamed("HomeBrushWindow"));
        ClickAlong({{880, 220}});
        Click({1100, 600}, Qt::RightButton);
        Screenshot("property-plan");
        std::tie(Min, Max) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        LookOverNearWall(Min, Max, 0.5, 1.5, {-0.1, -0.1});
        Screenshot("property-3d");
    }

    QPoint OnFloor(double AlongX, double AlongY) const
    {
        return OnScreen({glm::mix(Min, Max, FVector2D(AlongX, AlongY)), 0});
    }

    FVector2D Min{0};
    FVector2D Max{0};
};

// A click selects a floor, a wall or a door of the 3D home, whose page says what it is and wears; a click on nothing
// lets it go, and the page with it. The selection tool's tip says that a double click opens the page.
TEST_F(PropertyJourney, APieceOfTheHomeIsSelectedByAClickAndShowsWhatItWears)
{
    USceneModule& Scene = *USceneModule::Get();
    MoveTo(CentreOf(FindNamed("SceneGizmoSelect")) + QPoint(1, 1));
    MoveTo(CentreOf(FindNamed("SceneGizmoSelect")));
    EXPECT_TRUE(WaitUntil([] { return QToolTip::isVisible() && QToolTip::text().contains("双击"); }))
        << QToolTip::text().toStdString();
    // Lengths read in mm, as on every other page and in the plan.
    const auto Info = [&](const QString& Name) {
        const auto* Shown = FindNamed<UTextBlock>("InfoValue:" + Name);
        return Shown ? Shown->GetText() : QString();
    };
    ClickInScene(OnFloor(0.5, 0.5));
    Step(2);
    ASSERT_TRUE(Scene.GetHomeSelection());
    EXPECT_TRUE(Scene.GetHomeSelection()->ActorHasTag("HomeFloor"));
    Inspect(OnFloor(0.5, 0.5));
    ASSERT_TRUE(Main().IsPageShow(EViewPageType::SceneProperty));
    EXPECT_TRUE(ShowsText("地面"));
    EXPECT_TRUE(FindNamed("InfoValue:材质"));
    Screenshot("property-floor");

    // Left of the door: the page stands on the right.
    Inspect(OnScreen({glm::mix(Min.x, Max.x, 0.08), Min.y + 12, 150}));
    ASSERT_TRUE(Scene.GetHomeSelection());
    EXPECT_TRUE(Scene.GetHomeSelection()->ActorHasTag("HomeWall"));
    EXPECT_TRUE(ShowsText("墙面"));
    EXPECT_EQ(Info("标高"), "0 mm");

    const auto Door = [] {
        for (AElementActor* Actor : UHomeModule::Get()->LayerManager->GetElementActors())
            if (Actor->ActorHasTag("hole-door") && Actor->IsElementReady())
                return Actor;
        return static_cast<AElementActor*>(nullptr);
    };
    if (WaitUntil([&] { return Door() != nullptr; })) {
        Step(3);
        const FBox DoorBounds = Cast<AElementMeshActor>(Door())->MeshComponent->GetWorldBounds();
        Inspect(OnScreen(DoorBounds.GetCenter()));
        EXPECT_EQ(Scene.GetHomeSelection(), Door());
        EXPECT_TRUE(QRegularExpression(R"(^\d+ × \d+ mm$)").match(Info("尺寸")).hasMatch())
            << Info("尺寸").toStdString();
        const auto Model = [&] {
            const auto* Shown = FindNamed<UTextBlock>("InfoValue:型号");
            return Shown ? Shown->GetText() : QString();
        };
        EXPECT_TRUE(WaitUntil([&] { return Model() == "单开实木门"; }))
            << "the library's name, not its file's: " << Model().toStdString();
        Screenshot("property-door");
    }

    // Far beyond the walls, where the pointer meets nothing.
    ClickInScene({1250, 690});
    Step(2);
    EXPECT_FALSE(Scene.GetHomeSelection());
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::SceneProperty)) << "an empty page closes";
    Main().ShowPage(EViewPageType::SceneProperty);
    Step(2);
    EXPECT_TRUE(ShowsText("双击场景中的物体")) << "opened on nothing, it says what it is for and how it opens";
    Screenshot("property-empty");
}

TEST_F(PropertyJourney, ThePlansPageClosesWhenItsPartIsLetGo)
{
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Step(3);
    const WallPtr Wall = Layer().Walls.front();
    const FVector2D At = Wall->GetScreenPosition();
    ClickInScene({static_cast<int>(At.x), static_cast<int>(At.y)});
    Step(2);
    ASSERT_EQ(UHomeModule::Get()->GetSelectedParts(), std::vector<PartPtr>{Wall});
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("CADDetail"); }));
    Click(FindNamed("CADDetail"));
    ASSERT_TRUE(WaitUntil([&] { return Main().IsPageShow(EViewPageType::HomeProperty); }));
    Screenshot("property-wall-page");

    ClickInScene({1200, 660});
    Step(2);
    EXPECT_TRUE(UHomeModule::Get()->GetSelectedParts().empty());
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::HomeProperty));
}

} // namespace

namespace {

struct ScenePage : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        OpenSolution(WardrobeAndSkirting({.bSkirtingSized = true}));
        const FVector Eye(150, 700, 450);
        AMainCharacter::Get()->InitSceneCamera(Eye, FVector(150, 150, 60) - Eye, 60);
        Step(3);
    }

    UParamValueFloatView* Editor(const QString& Title) const
    {
        return Find<UParamValueFloatView>([&](UParamValueFloatView& Each) { return Each.GetTitleText() == Title; });
    }

    static float WidthOf(AElementActorTemplate& Wardrobe)
    {
        for (const ParamValuePtr& Param : Wardrobe.GetParamValueList())
            if (Param->Name.ToString() == "宽度")
                return Param->AsFloat()->Value;
        return 0;
    }
};

// A width beyond the wardrobe's range is taken as its largest, and the field and a message say so; the lengths are in
// millimetres as everywhere, a count has no unit. Enter hands the keys back to the scene, so that the undo that follows
// is the document's.
TEST_F(ScenePage, ATemplatesFieldShowsTheValueKeptWithinItsRangeAndEnterLeavesTheUndoToTheScene)
{
    AElementActorTemplate* Wardrobe = FindElement<AElementActorTemplate>();
    ASSERT_TRUE(Wardrobe);
    ASSERT_TRUE(WaitUntil([&] { return Wardrobe->IsElementReady(); }));
    Inspect(OnScreen(Wardrobe->LocationParam->Value + FVector(80, 30, 110)));
    UParamValueFloatView* Width = Editor("宽度");
    ASSERT_TRUE(Width);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "1600");
    EXPECT_EQ(Width->NMBValue->GetUnit(), "mm");
    ASSERT_TRUE(Editor("门数"));
    EXPECT_EQ(Editor("门数")->NMBValue->GetShownText(), "4");
    EXPECT_EQ(Editor("门数")->NMBValue->GetUnit(), "");
    Click(Width->NMBValue);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("9990");
    Tap(Qt::Key_Return);
    Step(3);
    EXPECT_EQ(WidthOf(*Wardrobe), 400);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "4000") << "the field shows what the wardrobe was built with";
    EXPECT_THAT(Toasts(), testing::Contains("宽度 9990 mm 大于最大值，已改为 4000 mm"));
    Screenshot("property-wardrobe");

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(3);
    EXPECT_EQ(WidthOf(*Wardrobe), 160);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "1600");
}

// A coordinate far from the middle of the plan reads whole in its box, and the boxes say their unit once, beside the
// title, where three of them have no room to say it each.
TEST_F(ScenePage, AFarCoordinateReadsWholeAndTheBoxesSayTheirUnit)
{
    AElementActorTemplate* Wardrobe = FindElement<AElementActorTemplate>();
    ASSERT_TRUE(Wardrobe);
    ASSERT_TRUE(WaitUntil([&] { return Wardrobe->IsElementReady(); }));
    Inspect(OnScreen(Wardrobe->LocationParam->Value + FVector(80, 30, 110)));
    auto* Location =
        Find<UParamValueVectorView>([](UParamValueVectorView& Each) { return Each.GetTitleText() == "坐标"; });
    ASSERT_TRUE(Location);
    EXPECT_EQ(Location->GetTitleUnit(), "mm");
    Click(Location->NMBValues[0]);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("-12345.6");
    Tap(Qt::Key_Return);
    Step(3);
    EXPECT_NEAR(Wardrobe->LocationParam->Value.x, -1234.56, 1e-3);
    Screenshot("property-far-coordinate");
    for (const UNumberWidget* Box : Location->NMBValues) {
        const QString Shown = Box->GetShownText();
        const int Room = Box->width() - Box->FieldStyle.Padding.left() - Box->FieldStyle.Padding.right();
        EXPECT_LE(QFontMetrics(Box->TextFont).horizontalAdvance(Shown), Room) << Shown.toStdString();
    }
    EXPECT_EQ(Location->NMBValues[0]->GetShownText(), "-12345.6");
}

TEST_F(ScenePage, AMouldingsPageNamesItsProfileItsLengthAndWhatItWears)
{
    const AElementActorLine* Skirting = FindElement<AElementActorLine>();
    ASSERT_TRUE(Skirting);
    ASSERT_TRUE(WaitUntil([&] { return Skirting->IsElementReady(); }));
    Step(2);
    Inspect(OnScreen(Skirting->MeshComponent->GetWorldBounds().GetCenter()));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1U);
    const auto Value = [&](const QString& Name) {
        const auto* Shown = FindNamed<UTextBlock>("InfoValue:" + Name);
        return Shown ? Shown->GetText() : QString();
    };
    EXPECT_EQ(Value("名称"), "踢脚线");
    EXPECT_EQ(Value("截面"), "20 × 100 mm");
    EXPECT_EQ(Value("长度"), "3000 mm");
    EXPECT_FALSE(Value("材质").isEmpty());
    Screenshot("property-skirting");
}

} // namespace
