#include "../Interface/InterfaceJourney.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Widget/NumberWidget.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Furnish : InterfaceJourney {
    static const HomeLayerContent& Layer() { return *UHomeModule::GetEditContent(); }
    static std::size_t WallCount() { return UHomeModule::GetEditContent() ? Layer().Walls.size() : 0; }
    static std::size_t RoomCount() { return UHomeModule::GetEditContent() ? Layer().Rooms.size() : 0; }

    static QString Serialized()
    {
        QString Text;
        UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
        return Text;
    }

    void ClickAlong(std::initializer_list<QPoint> Points)
    {
        for (const QPoint Point : Points) {
            MoveTo(Point - QPoint(20, 20));
            MoveTo(Point);
            Click(Point);
        }
    }

    // Two rooms side by side with a door between them and one to the outside.
    void DrawFlat()
    {
        Click(FindNamed("HomeBrushRoom"));
        ClickAlong({{600, 220}, {850, 480}});
        ASSERT_TRUE(WaitUntil([] { return RoomCount() == 1; }));
        // The brush stays in hand.
        ClickAlong({{850, 220}, {1050, 480}});
        ASSERT_TRUE(WaitUntil([] { return RoomCount() == 2; }));
        Click(FindNamed("HomeBrushDoor"));
        ClickAlong({{700, 482}, {850, 400}});
        Click({1100, 600}, Qt::RightButton);
        Screenshot("furnish-plan");
    }

    static ULibraryView& Library()
    {
        return *Cast<ULibraryView>(UBaseMainView::Get()->FindPage(EViewPageType::Library));
    }

    // From the classes of the main navigation of a menu of the library, "LibraryModel" or "LibraryMaterial".
    void OpenLibraryClass(const QString& Menu, const QString& Class)
    {
        if (!UBaseMainView::Get()->IsPageShow(EViewPageType::Library))
            Click(FindNamed("MainLibrary"));
        Click(FindNamed(Menu));
        if (QWidget* Navigation = FindNamed("LibraryNavigation"))
            Click(Navigation);
        const auto ClassButton = [&] {
            QWidget* Sub = FindNamed("Sub:" + Class);
            return Sub ? Sub : FindNamed("Class:" + Class);
        };
        ASSERT_TRUE(WaitUntil([&] { return ClassButton() && !Library().IsLoading(); }));
        const int Before = Library().GetShownReplies();
        Click(ClassButton());
        ASSERT_TRUE(WaitUntil([&] { return Library().GetShownReplies() > Before && !Library().IsLoading(); }));
        Step(2);
    }

    // A tile of the class shown, once it shows its picture; the first is 0.
    ULibraryContentView* Tile(int Index = 0)
    {
        ULibraryContentView* Found = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            int Seen = 0;
            Found = Find<ULibraryContentView>([&](ULibraryContentView&) { return Seen++ == Index; });
            return Found && Found->HasPicture();
        }));
        return Found;
    }

    static UPutIconView& Icon() { return *AViewHUD::Get()->GetPutIconView(); }
    static bool IsIconShown() { return Icon().isVisible() && Icon().GetOverlay().isVisible(); }

    static bool IsPreviewShown()
    {
        const std::shared_ptr<FScenePutInfo>& Put = USceneModule::Get()->GetElementWork().GetPut();
        return Put && !Put->ActorList.empty() && !Put->ActorList.front()->bHidden;
    }

    // Takes the first tile of a class of the library to the spot, and clicks there once it has loaded.
    void PlaceFromLibrary(const QString& Class, QPoint Spot)
    {
        OpenLibraryClass("LibraryModel", Class);
        ULibraryContentView* First = Tile();
        ASSERT_TRUE(First);
        Click(First);
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        // Over the panel the picture follows the pointer, and nothing can be placed there.
        MoveTo(CentreOf(First) + QPoint(30, 0));
        EXPECT_TRUE(IsIconShown());
        EXPECT_FALSE(IsPreviewShown());
        if (USceneModule::Get()->IsPutWaiting())
            EXPECT_TRUE(Icon().IsLoadingShown());
        else
            EXPECT_EQ(Icon().GetBorderColor(), FLinearColor::FromSrgb({.R = 255}));

        MoveTo(Spot - QPoint(10, 10));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        MoveTo(Spot);
        // The preview stands in the scene and speaks for itself.
        EXPECT_TRUE(IsPreviewShown());
        EXPECT_FALSE(IsIconShown());
        Click(Spot);
        ASSERT_FALSE(USceneModule::Get()->IsPutElement());
        Step();
        EXPECT_FALSE(Icon().isVisible());
    }

    // Opens the property page of what lies there.
    void Inspect(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot);
        DoubleClick(Spot);
        ASSERT_TRUE(WaitUntil([] { return UBaseMainView::Get()->IsPageShow(EViewPageType::SceneProperty); }));
        Step(2);
    }

    // Past the time in which a second click would be a double click.
    void ClickInScene(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        Click(Spot);
    }

    // The user centre's panel of mouldings hands its pick to the scene this way; the run is laid by the pointer.
    void LaySkirting(QPoint Spot)
    {
        bool bListed = false;
        auto Listing = std::make_shared<CenterContentResponse>();
        Listing->PanelType = ECenterPanelType::Line;
        Listing->PageCount = 20;
        UCenterModule::Get()->LoadContent(Listing).Bind(WeakOwner::None(), [&](NetResponse&) { bListed = true; });
        ASSERT_TRUE(WaitUntil([&] { return bListed; }));
        ASSERT_FALSE(UCenterModule::Get()->LoadContentLineList.empty());
        const std::shared_ptr<UCenterLine>& Moulding = UCenterModule::Get()->LoadContentLineList.front();
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Line;
        Put->ID = Moulding->ID;
        Put->Name = Moulding->Name;
        ASSERT_TRUE(USceneModule::Get()->SetPut(Put));
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        ClickInScene(Spot);
        EXPECT_FALSE(USceneModule::Get()->IsPutElement());
    }

    // A point of the floor of the first room, as fractions of its plan.
    QPoint OnFloor(double AlongX, double AlongY) const
    {
        return OnScreen({glm::mix(FlatMin, FlatMax, FVector2D(AlongX, AlongY)), 0});
    }

    // A point of the far wall of the first room, at a height in cm.
    QPoint OnWall(double Along, double Height) const
    {
        return OnScreen({glm::mix(FlatMin.x, FlatMax.x, Along), FlatMin.y + 20, Height});
    }

    FVector2D FlatMin{0};
    FVector2D FlatMax{0};

    // The first face of the first floor.
    static const UMaterialInterface* FloorLook()
    {
        for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors) {
            const auto* Actor = dynamic_cast<const AElementMeshActor*>(Weak.Get());
            if (Actor && Actor->Tags.contains("HomeFloor") && Actor->MeshComponent->GetNumMaterials() > 0)
                return Actor->MeshComponent->GetMaterial(0).get();
        }
        return nullptr;
    }

    // Where a point of the world shows in the window.
    QPoint OnScreen(const FVector& Point) const
    {
        const auto Pixel = Engine::Get()->GetWorld()->GetFirstPlayerController()->ProjectWorldToScreen(Point);
        const FVector2D At = Pixel.value_or(FVector2D(0));
        return {static_cast<int>(At.x), static_cast<int>(At.y)};
    }

    // The corners of the plan, in cm.
    static std::pair<FVector2D, FVector2D> Bounds()
    {
        FVector2D Min(1e9), Max(-1e9);
        for (const auto& Wall : Layer().Walls)
            for (const FVector2D& Point : {Wall->FirstPoint->Location, Wall->SecondPoint->Location}) {
                Min = glm::min(Min, Point);
                Max = glm::max(Max, Point);
            }
        return {Min, Max};
    }
};

TEST_F(Furnish, AFlatFurnishedByThePointerIsSavedAndReopensAfterARestartAsItWas)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    DrawFlat();
    const auto [Min, Max] = Bounds();
    FlatMin = Min;
    FlatMax = Max;
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    const FVector2D Centre = (Min + Max) / 2.0;
    // From above the near wall, a little to the left, since the panels cover the left of the window.
    const FVector2D Span = Max - Min;
    // Space is left-handed: seen from the side of larger y, x grows to the right as in the plan.
    const FVector Eye(Centre.x, Max.y + Span.y * 0.6, Span.x * 1.1);
    const FVector Aim(Centre.x - Span.x * 0.2, Centre.y, 0);
    AMainCharacter::Get()->InitSceneCamera(Eye, Aim - Eye, 60);
    Step(3);
    Screenshot("furnish-3d-empty");

    PlaceFromLibrary("沙发", OnFloor(0.3, 0.5));
    Screenshot("furnish-sofa");
    PlaceFromLibrary("组合", OnFloor(0.78, 0.5));
    Screenshot("furnish-template");
    // The template's page offers its own parameters beside its place.
    Inspect(OnFloor(0.78, 0.5));
    EXPECT_TRUE(Find<UParamValueVectorView>());
    Screenshot("furnish-template-page");
    Main().ClosePage(EViewPageType::SceneProperty);

    // A lamp from the palette.
    Click(FindNamed("MainBaseElement"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:点光源"); }));
    Click(FindNamed("Base:点光源"));
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    ClickInScene(OnFloor(0.3, 0.25));
    EXPECT_FALSE(USceneModule::Get()->IsPutElement());
    Screenshot("furnish-light");

    // Paint on a wall and wood on the floor; a right click ends the pick-up.
    const QString Bare = Serialized();
    const UMaterialInterface* FloorBefore = FloorLook();
    OpenLibraryClass("LibraryMaterial", "乳胶漆");
    Click(Tile(2));
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    MoveTo(OnWall(0.25, 150) - QPoint(5, 5));
    EXPECT_TRUE(IsIconShown()) << "a material in hand always shows its picture";
    ClickInScene(OnWall(0.25, 150));
    const QString Painted = Serialized();
    EXPECT_NE(Painted, Bare) << "the wall keeps its paint";
    OpenLibraryClass("LibraryMaterial", "木纹");
    Click(Tile());
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    ClickInScene(OnFloor(0.1, 0.15));
    EXPECT_NE(Serialized(), Painted) << "the floor keeps its wood";
    Advance(0.6F);
    Click(OnFloor(0.1, 0.15), Qt::RightButton);
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    Step(2);
    EXPECT_FALSE(Icon().isVisible());
    ASSERT_TRUE(WaitUntil([&] {
        const UMaterialInterface* Now = FloorLook();
        return Now && Now != FloorBefore;
    })) << "the floor shows its wood";
    Screenshot("furnish-painted");

    LaySkirting(OnWall(0.25, 12));
    Screenshot("furnish-skirting");

    Tap(Qt::CTRL | Qt::Key_S);
    ASSERT_TRUE(WaitUntil([&] { return Main().IsPopupShow(EViewPopupType::SolutionSave); }));
    Click(FindNamed("SolutionSaveName"));
    Type("一套公寓");
    Click(FindNamed("New"));
    ASSERT_TRUE(WaitUntil([&] { return HasToast(EWaftMessageType::SolutionSaveOK); }));
    const QString Saved = Serialized();
    const std::size_t Elements = UOutlineModule::Get()->GetActorList().size();
    Stop();

    Start();
    SignIn();
    Click(FindNamed("MainUser"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Item:一套公寓"); }));
    Click(FindNamed("Item:一套公寓")->findChild<QWidget*>("Work"));
    WaitUntilLoaded();
    ASSERT_TRUE(WaitUntil([&] { return UOutlineModule::Get()->GetActorList().size() == Elements; }));
    EXPECT_EQ(Serialized(), Saved);
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave());
    Screenshot("furnish-reopened");
}

} // namespace

namespace {

// The scene of a saved document, less what no undo takes back: the next free id and the view.
QJsonObject SceneOf(const QString& Packed)
{
    QString Text;
    EXPECT_TRUE(UScriptServices::UnpackText(Packed, Text));
    QJsonObject Scene = QJsonDocument::fromJson(Text.toUtf8()).object();
    Scene.remove("nextId");
    Scene.remove("viewpoint");
    return Scene;
}

struct UndoRun : Furnish {
    template <class View>
    View* Editor(const QString& Title)
    {
        return Find<View>([&](View& Each) { return Each.GetTitleText() == Title; });
    }

    void Enter(QWidget* Field, const QString& Text)
    {
        ASSERT_TRUE(Field);
        Click(Field);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Text);
        Tap(Qt::Key_Return);
        Step(2);
    }

    void PlaceFromPalette(const QString& Name, QPoint Spot)
    {
        if (!FindNamed("Base:" + Name))
            Click(FindNamed("MainBaseElement"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:" + Name); }));
        Click(FindNamed("Base:" + Name));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        // A template that has just loaded may still wait for the parts that the script builds.
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && USceneModule::Get()->CanPut(); }));
        Click(Spot);
        ASSERT_FALSE(USceneModule::Get()->IsPutElement());
    }
};

TEST_F(UndoRun, UndoingEveryStepGivesBackTheSceneBeforeAndRedoingThemTheSceneAfter)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    Click(FindNamed("HomeBrushRoom"));
    ClickAlong({{600, 220}, {1000, 520}});
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 1; }));
    Click({1100, 600}, Qt::RightButton);
    const auto [Min, Max] = Bounds();
    FlatMin = Min;
    FlatMax = Max;
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    const FVector2D Centre = (Min + Max) / 2.0;
    const FVector Eye(Centre.x, Max.y + (Max.y - Min.y) * 0.6, (Max.x - Min.x) * 1.3);
    AMainCharacter::Get()->InitSceneCamera(Eye, FVector(Centre.x - (Max.x - Min.x) * 0.2, Centre.y, 0) - Eye, 60);
    Step(3);
    const QString Before = Serialized();

    PlaceFromPalette("立方体", OnFloor(0.3, 0.5));
    PlaceFromPalette("点光源", OnFloor(0.7, 0.5));
    Inspect(OnFloor(0.3, 0.5));
    auto* Location = Editor<UParamValueVectorView>("坐标");
    ASSERT_TRUE(Location);
    Enter(Location->NMBValues[0], QString::number(glm::mix(Min.x, Max.x, 0.4), 'f', 0));
    auto* Rotate = Editor<UParamValueVectorView>("旋转");
    ASSERT_TRUE(Rotate);
    Enter(Rotate->NMBValues[2], "30");
    Screenshot("undo-box-page");

    Inspect(OnFloor(0.7, 0.5));
    auto* Intensity = Editor<UParamValueFloatView>("强度");
    ASSERT_TRUE(Intensity);
    Enter(Intensity->NMBValue, "350");
    Screenshot("undo-light-page");
    // A click on the box selects it and takes the keys back from the field.
    const AElementActor* Box = UOutlineModule::Get()->GetActorList().front();
    ClickInScene(OnScreen(Box->LocationParam->Value + FVector(0, 0, 30)));
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList(), std::vector{const_cast<AElementActor*>(Box)});
    Tap(Qt::Key_Delete);
    Step(2);
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U) << "the box is gone, the lamp stays";

    const QString After = Serialized();
    ASSERT_NE(SceneOf(After), SceneOf(Before));
    // Two placements, a move, a turn, a brightness and a deletion.
    constexpr int Steps = 6;
    for (int Undone = 0; Undone < Steps; ++Undone) {
        Tap(Qt::CTRL | Qt::Key_Z);
        Step(3);
    }
    ASSERT_TRUE(WaitUntil([&] { return SceneOf(Serialized()) == SceneOf(Before); })) << Serialized().toStdString();
    for (int Redone = 0; Redone < Steps; ++Redone) {
        Tap(Qt::CTRL | Qt::Key_Y);
        Step(3);
    }
    ASSERT_TRUE(WaitUntil([&] { return SceneOf(Serialized()) == SceneOf(After); }));
    Screenshot("undo-redone");
}

} // namespace

namespace {

// The user centre asks to be shown again once its placement ends, as the settings say; the palettes never do.
TEST_F(Furnish, APlacementFromTheUserCentreEndsOnItsPage)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    for (const bool bFromUserCentre : {false, true}) {
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Sketch;
        Put->SketchType = EElementSketchType::Box;
        ASSERT_TRUE(USceneModule::Get()->SetPut(Put));
        Icon().ShowPutIcon(FPicture("box"), bFromUserCentre);
        MoveTo({800, 400});
        EXPECT_TRUE(Icon().isVisible());
        Tap(Qt::Key_Escape);
        Step(2);
        EXPECT_FALSE(USceneModule::Get()->IsPutting());
        EXPECT_FALSE(Icon().isVisible());
        EXPECT_EQ(Main().IsPageShow(EViewPageType::User), bFromUserCentre);
    }
}

} // namespace

namespace {

float IntensityOf(const AElementActor& Lamp)
{
    for (const ParamValuePtr& Param : Lamp.GetParamValueList())
        if (Param->GetKey(true).endsWith(".Intensity") && Param->AsFloat())
            return Param->AsFloat()->Value;
    return -1;
}

// Two lamps of different brightness share one field, which shows that they differ; one entry sets both as one step.
TEST_F(UndoRun, TwoSelectedLampsShareOneFieldAndOneEntrySetsBoth)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    Click(FindNamed("HomeBrushRoom"));
    ClickAlong({{600, 220}, {1000, 520}});
    ASSERT_TRUE(WaitUntil([] { return RoomCount() == 1; }));
    Click({1100, 600}, Qt::RightButton);
    std::tie(FlatMin, FlatMax) = Bounds();
    Click(FindNamed("MainWorkScene"));
    ASSERT_TRUE(WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene; }));
    const FVector2D Centre = (FlatMin + FlatMax) / 2.0;
    const FVector Eye(Centre.x, FlatMax.y + (FlatMax.y - FlatMin.y) * 0.6, (FlatMax.x - FlatMin.x) * 1.3);
    AMainCharacter::Get()->InitSceneCamera(Eye, FVector(Centre.x, Centre.y, 0) - Eye, 60);
    Step(3);

    PlaceFromPalette("点光源", OnFloor(0.3, 0.5));
    PlaceFromPalette("点光源", OnFloor(0.7, 0.5));
    const std::vector<AElementActor*> Lamps = UOutlineModule::Get()->GetActorList();
    ASSERT_EQ(Lamps.size(), 2U);
    Inspect(OnScreen(Lamps[1]->LocationParam->Value));
    Enter(Editor<UParamValueFloatView>("强度")->NMBValue, "300");
    ASSERT_EQ(IntensityOf(*Lamps[1]), 300);
    const float First = IntensityOf(*Lamps[0]);

    Click(FindNamed("MainOutline"));
    const auto Row = [&](const AElementActor* Lamp) {
        return Find<UOutlineObjectView>([&](UOutlineObjectView& Each) {
            const auto* Element = Cast<UOutlineElement>(Each.GetOwnObject());
            return Element && Element->GetActor() == Lamp;
        });
    };
    ASSERT_TRUE(WaitUntil([&] { return Row(Lamps[0]) && Row(Lamps[1]); }));
    Click(Row(Lamps[0]));
    KeyDown(Qt::Key_Control);
    Click(Row(Lamps[1]));
    KeyUp(Qt::Key_Control);
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 2U);
    Main().ShowPage(EViewPageType::SceneProperty);
    Step(2);
    auto* Shared = Editor<UParamValueFloatView>("强度");
    ASSERT_TRUE(Shared);
    EXPECT_TRUE(Shared->NMBValue->IsMixed());
    Screenshot("lamps-mixed");
    Enter(Shared->NMBValue, "500");
    EXPECT_EQ(IntensityOf(*Lamps[0]), 500);
    EXPECT_EQ(IntensityOf(*Lamps[1]), 500);

    // The field keeps the keys, and its own undo is of its text: the bar's button undoes the step.
    Click(FindNamed("MainUndo"));
    Step(3);
    EXPECT_EQ(IntensityOf(*Lamps[0]), First);
    EXPECT_EQ(IntensityOf(*Lamps[1]), 300);
}

} // namespace
