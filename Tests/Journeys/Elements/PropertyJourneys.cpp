#include "../Interface/InterfaceJourney.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Widget/NumberWidget.h"

namespace {

// One room with a door and a window in its far wall, seen in 3D from above its near wall.
struct PropertyJourney : InterfaceJourney {
    static const HomeLayerContent& Layer() { return *UHomeModule::GetEditContent(); }
    static std::size_t RoomCount() { return UHomeModule::GetEditContent() ? Layer().Rooms.size() : 0; }

    void SetUp() override
    {
        Start();
        SignIn();
        WaitUntilLoaded();
        Click(FindNamed("HomeBrushRoom"));
        ClickAlong({{600, 220}, {1000, 520}});
        ASSERT_TRUE(WaitUntil([] { return RoomCount() == 1; }));
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({{700, 220}});
        Click(FindNamed("HomeBrushWindow"));
        ClickAlong({{880, 220}});
        Click({1100, 600}, Qt::RightButton);
        Screenshot("property-plan");
        FVector2D Low(1e9), High(-1e9);
        for (const auto& Wall : Layer().Walls)
            for (const FVector2D& Point : {Wall->FirstPoint->Location, Wall->SecondPoint->Location}) {
                Low = glm::min(Low, Point);
                High = glm::max(High, Point);
            }
        Min = Low;
        Max = High;
        Click(FindNamed("MainWorkScene"));
        ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
        const FVector2D Centre = (Min + Max) / 2.0;
        const FVector2D Span = Max - Min;
        const FVector Eye(Centre.x, Max.y + Span.y * 0.5, Span.x * 1.5);
        const FVector Aim(Centre.x - Span.x * 0.1, Centre.y - Span.y * 0.1, 0);
        AMainCharacter::Get()->InitSceneCamera(Eye, Aim - Eye, 60);
        Step(3);
        Screenshot("property-3d");
    }

    // Past the time in which a second click would be a double click.
    void ClickInScene(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        Click(Spot);
        Step(2);
    }

    void Inspect(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot);
        DoubleClick(Spot);
        Step(3);
    }

    QPoint OnScreen(const FVector& Point) const
    {
        const auto Pixel = Engine::Get()->GetWorld()->GetFirstPlayerController()->ProjectWorldToScreen(Point);
        const FVector2D At = Pixel.value_or(FVector2D(0));
        return {static_cast<int>(At.x), static_cast<int>(At.y)};
    }

    QPoint OnFloor(double AlongX, double AlongY) const
    {
        return OnScreen({glm::mix(Min, Max, FVector2D(AlongX, AlongY)), 0});
    }

    FVector2D Min{0};
    FVector2D Max{0};
};

// A click selects a floor, a wall or a door of the 3D home, whose page says what it is and wears; a click on nothing
// lets it go, and the page with it.
TEST_F(PropertyJourney, APieceOfTheHomeIsSelectedByAClickAndShowsWhatItWears)
{
    USceneModule& Scene = *USceneModule::Get();
    ClickInScene(OnFloor(0.5, 0.5));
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

    const auto Door = [] {
        for (AElementActor* Actor : UHomeModule::Get()->LayerManager->GetElementActors())
            if (Actor->ActorHasTag("hole-door") && Actor->IsElementReady())
                return Actor;
        return static_cast<AElementActor*>(nullptr);
    };
    if (WaitUntil([&] { return Door() != nullptr; })) {
        Step(3);
        const FBox Bounds = Cast<AElementMeshActor>(Door())->MeshComponent->GetWorldBounds();
        Inspect(OnScreen(Bounds.GetCenter()));
        EXPECT_EQ(Scene.GetHomeSelection(), Door());
        EXPECT_TRUE(ShowsText("尺寸"));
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
    EXPECT_FALSE(Scene.GetHomeSelection());
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::SceneProperty)) << "an empty page closes";
    Main().ShowPage(EViewPageType::SceneProperty);
    Step(2);
    EXPECT_TRUE(ShowsText("选中场景中的物体")) << "opened on nothing, it says what it is for";
    Screenshot("property-empty");
}

TEST_F(PropertyJourney, ThePlansPageClosesWhenItsPartIsLetGo)
{
    Click(FindNamed("MainWorkHome"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Home; }));
    Step(3);
    const WallPtr Wall = Layer().Walls.front();
    const FVector2D At = Wall->GetScreenPosition();
    ClickInScene({static_cast<int>(At.x), static_cast<int>(At.y)});
    ASSERT_EQ(UHomeModule::Get()->GetSelectedParts(), std::vector<PartPtr>{Wall});
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("CADDetail"); }));
    Click(FindNamed("CADDetail"));
    ASSERT_TRUE(WaitUntil([&] { return Main().IsPageShow(EViewPageType::HomeProperty); }));
    Screenshot("property-wall-page");

    ClickInScene({1200, 660});
    EXPECT_TRUE(UHomeModule::Get()->GetSelectedParts().empty());
    EXPECT_FALSE(Main().IsPageShow(EViewPageType::HomeProperty));
}

} // namespace

namespace {

// A wardrobe 160 cm wide at (100, 50), and a skirting of 2 by 10 cm along 300 cm, in a solution without a home.
QString WardrobeAndSkirting()
{
    return QString(
        R"({"format":"VeloraCanvas solution","version":1,"nextId":20,)"
        R"("outline":{"name":"","folded":false,"folders":[],"elements":[)"
        R"({"id":1,"name":"衣柜","hidden":false,"frozen":false,)"
        R"("matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1],"materials":[],)"
        R"("content":{"kind":"template","module":"{\"template\":\"wardrobe\"}","values":{"width":160},)"
        R"("parts":[{"id":2,"materials":[]},{"id":3,"materials":[]},{"id":4,"materials":[]}],)"
        R"("frame":[1,0,0,0,0,1,0,0,0,0,1,0,100,50,0,1]}},)"
        R"({"id":5,"name":"踢脚线","hidden":false,"frozen":false,)"
        R"("matrix":[1,0,0,0,0,1,0,0,0,0,1,0,0,300,0,1],"materials":[],)"
        R"("content":{"kind":"line","data":["{\"width\":2,\"height\":10,\"points\":[[0,0],[2,0],[2,10],[0,10]]}",)"
        R"("[[0,0,0,300,0,0,0]]"]}})"
        R"(]}})");
}

struct ScenePage : InterfaceJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        WaitUntilLoaded();
        Click(FindNamed("MainWorkScene"));
        ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
        QString Packed;
        ASSERT_TRUE(UScriptServices::PackText(WardrobeAndSkirting(), Packed));
        ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed));
        const FVector Eye(150, 700, 450);
        AMainCharacter::Get()->InitSceneCamera(Eye, FVector(150, 150, 60) - Eye, 60);
        Step(3);
    }

    template <class Kind>
    static Kind* Find()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<Kind*>(Actor))
                return Found;
        return nullptr;
    }

    QPoint OnScreen(const FVector& Point) const
    {
        const auto Pixel = Engine::Get()->GetWorld()->GetFirstPlayerController()->ProjectWorldToScreen(Point);
        const FVector2D At = Pixel.value_or(FVector2D(0));
        return {static_cast<int>(At.x), static_cast<int>(At.y)};
    }

    void Inspect(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot);
        DoubleClick(Spot);
        ASSERT_TRUE(WaitUntil([] { return UBaseMainView::Get()->IsPageShow(EViewPageType::SceneProperty); }));
        Step(2);
    }

    UParamValueFloatView* Editor(const QString& Title) const
    {
        return InterfaceJourney::Find<UParamValueFloatView>(
            [&](UParamValueFloatView& Each) { return Each.GetTitleText() == Title; });
    }

    static float WidthOf(AElementActorTemplate& Wardrobe)
    {
        for (const ParamValuePtr& Param : Wardrobe.GetParamValueList())
            if (Param->Name.ToString() == "宽度")
                return Param->AsFloat()->Value;
        return 0;
    }
};

// A width beyond the wardrobe's range is taken as its largest, and the field says so; Enter hands the keys back to
// the scene, so that the undo that follows is the document's.
TEST_F(ScenePage, ATemplatesFieldShowsTheValueKeptWithinItsRangeAndEnterLeavesTheUndoToTheScene)
{
    AElementActorTemplate* Wardrobe = Find<AElementActorTemplate>();
    ASSERT_TRUE(Wardrobe);
    ASSERT_TRUE(WaitUntil([&] { return Wardrobe->IsElementReady(); }));
    Inspect(OnScreen(Wardrobe->LocationParam->Value + FVector(80, 30, 110)));
    UParamValueFloatView* Width = Editor("宽度");
    ASSERT_TRUE(Width);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "160.00");
    ASSERT_TRUE(Editor("门数"));
    EXPECT_EQ(Editor("门数")->NMBValue->GetShownText(), "4") << "a count shows as a whole number";
    Click(Width->NMBValue);
    Tap(Qt::CTRL | Qt::Key_A);
    Type("999");
    Tap(Qt::Key_Return);
    Step(3);
    EXPECT_EQ(WidthOf(*Wardrobe), 400);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "400.00") << "the field shows what the wardrobe was built with";
    Screenshot("property-wardrobe");

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(3);
    EXPECT_EQ(WidthOf(*Wardrobe), 160);
    EXPECT_EQ(Width->NMBValue->GetShownText(), "160.00");
}

TEST_F(ScenePage, AMouldingsPageNamesItsProfileItsLengthAndWhatItWears)
{
    const AElementActorLine* Skirting = Find<AElementActorLine>();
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
    EXPECT_EQ(Value("截面"), "2.0 × 10.0 cm");
    EXPECT_EQ(Value("长度"), "300.0 cm");
    EXPECT_FALSE(Value("材质").isEmpty());
    Screenshot("property-skirting");
}

} // namespace
