#include "FurnishJourney.h"
#include "ModuleBase/Environment/EnvironmentModule.h"

namespace {

TEST_F(Furnish, AFlatFurnishedByThePointerIsSavedAndReopensAfterARestartAsItWas)
{
    EnterFlatIn3D();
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
    EXPECT_TRUE(WaitUntil([] { return !Icon().isVisible(); })) << "the picture leaves the pointer";
    ASSERT_TRUE(WaitUntil([&] {
        const UMaterialInterface* Now = FloorLook();
        return Now && Now != FloorBefore;
    })) << "the floor shows its wood";
    Screenshot("furnish-painted");

    LaySkirting(OnWall(0.25, 12));
    Screenshot("furnish-skirting");

    SaveAs("一套公寓");
    const QString Saved = Serialized();
    const std::size_t Elements = UOutlineModule::Get()->GetActorList().size();
    Stop();

    ReopenSaved("一套公寓");
    ASSERT_TRUE(WaitUntil([&] { return UOutlineModule::Get()->GetActorList().size() == Elements; }));
    EXPECT_EQ(Serialized(), Saved);
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave());
    Screenshot("furnish-reopened");
}

} // namespace

namespace {

// Signed in, one room drawn, and in 3D from above its near wall, looking at its middle moved by Aim.
struct UndoRun : Furnish {
    void OneRoomIn3D(FVector2D Aim = FVector2D(0))
    {
        Start();
        SignIn();
        ASSERT_TRUE(DrawRooms({{{600, 220}, {1000, 520}}}));
        Click({1100, 600}, Qt::RightButton);
        std::tie(FlatMin, FlatMax) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        LookOverNearWall(FlatMin, FlatMax, 0.6, 1.3, Aim);
    }
};

TEST_F(UndoRun, UndoingEveryStepGivesBackTheSceneBeforeAndRedoingThemTheSceneAfter)
{
    OneRoomIn3D({-0.2, 0});
    const QString Before = Serialized();

    PlaceFromPalette("立方体", OnFloor(0.3, 0.5));
    PlaceFromPalette("点光源", OnFloor(0.65, 0.85));
    // The lamp hangs over the floor where it was put, and is picked by its icon there, clear of the box's page.
    const QPoint Lamp = OnScreen(UOutlineModule::Get()->GetActorList().back()->LocationParam->Value);
    Inspect(OnFloor(0.3, 0.5));
    auto* Location = Editor<UParamValueVectorView>("坐标");
    ASSERT_TRUE(Location);
    Enter(Location->NMBValues[0], QString::number(glm::mix(FlatMin.x, FlatMax.x, 0.4), 'f', 0));
    auto* Rotate = Editor<UParamValueVectorView>("旋转");
    ASSERT_TRUE(Rotate);
    Enter(Rotate->NMBValues[2], "30");
    Screenshot("undo-box-page");

    Main().ClosePage(EViewPageType::SceneProperty);
    Inspect(Lamp);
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
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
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

// A class's picture in the library's first view opens the class as its name does: a left click steps into it.
TEST_F(Furnish, AClassPictureOpensItsClassAsItsNameDoes)
{
    Start();
    SignIn();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Click(FindNamed("MainLibrary"));
    const auto Picture = [&] { return FindNamed("ClassPicture:门窗"); };
    ASSERT_TRUE(WaitUntil([&] { return Picture() && Picture()->isVisible() && !Library().IsLoading(); }));
    Step(2);
    const int Before = Library().GetShownReplies();
    Click(Picture());
    ASSERT_TRUE(WaitUntil([&] { return Library().GetShownReplies() > Before && !Library().IsLoading(); }));
    ASSERT_TRUE(Library().GetLoadClass());
    EXPECT_EQ(Library().GetLoadClass()->Name, "门窗");
    EXPECT_EQ(Library().WSTContent->GetActiveWidgetIndex(), 0);
    EXPECT_TRUE(FindNamed("LibraryItem:窗")) << "the bar lists the classes inside it";
    Screenshot("library-class-picture");
}

// The classes of the first view keep their places while their pictures arrive, so that a click aimed at one does not
// open the one that the pictures above pushed under the pointer.
TEST_F(Furnish, TheClassesStayInPlaceAsTheirPicturesArrive)
{
    Start();
    SignIn();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Click(FindNamed("MainLibrary"));
    Click(FindNamed("LibraryMaterial"));
    const auto Titles = [&] {
        std::vector<ULibraryTitleView*> Found;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Title = Cast<ULibraryTitleView>(Widget); Title && Title->isVisible())
                Found.push_back(Title);
        return Found;
    };
    const auto Places = [&] {
        std::map<QString, std::pair<int, int>> Found;
        for (const ULibraryTitleView* Title : Titles()) {
            const QPoint Corner = Title->BTNTitle->mapTo(&Window(), QPoint(0, 0));
            Found[Title->objectName()] = {Corner.x(), Corner.y()};
        }
        return Found;
    };
    ASSERT_TRUE(WaitUntil([&] { return Titles().size() > 2; }));
    // The scroll box gives the list its height in a frame of its own.
    auto Before = Places();
    ASSERT_TRUE(WaitUntil([&] {
        Step();
        const auto Now = Places();
        return std::exchange(Before, Now) == Now;
    }));
    ASSERT_TRUE(WaitUntil([&] {
        return std::ranges::all_of(
            Titles(), [](const ULibraryTitleView* Title) { return !Title->IMGIcon->GetPicture().IsEmpty(); });
    })) << "every class of the material menu has its picture";
    Step(2);
    EXPECT_EQ(Places(), Before);
    Screenshot("library-class-pictures");
}

// A page of the side panel is a new task: the box still in hand is put away with its icon.
TEST_F(Furnish, APageOfTheSidePanelPutsAwayWhatIsStillInHand)
{
    Start();
    SignIn();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    for (const char* Page : {"MainPhoto", "MainVideo"}) {
        Click(FindNamed("MainBaseElement"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Base:立方体"); }));
        Click(FindNamed("Base:立方体"));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        MoveTo({805, 405});
        MoveTo({800, 400});
        EXPECT_TRUE(WaitUntil([] { return Icon().isVisible(); }));
        Click(FindNamed(Page));
        Step(2);
        EXPECT_FALSE(USceneModule::Get()->IsPutting()) << Page;
        EXPECT_FALSE(Icon().isVisible()) << Page;
        EXPECT_TRUE(UOutlineModule::Get()->GetActorList().empty());
    }
}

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
    OneRoomIn3D();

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

namespace {

FBox PartsBounds(const AElementActor& Element)
{
    FBox Bounds;
    if (const auto* Template = dynamic_cast<const AElementActorTemplate*>(&Element))
        for (const UElementMeshComponent* Part : Template->MeshComponentList)
            Bounds += Part->GetWorldBounds();
    return Bounds;
}

// Pointed at over the floor, a suspended ceiling goes up to the ceiling above that point, where it hangs.
TEST_F(Furnish, ASuspendedCeilingPointedAtOverTheFloorHangsFromTheCeilingAbove)
{
    EnterFlatIn3D();
    const HomeLayer& Storey = *UHomeModule::Get()->LayerManager->GetLayer(UHomeModule::Get()->LayerManager->EditLevel);
    const double Ceiling = Storey.BaseHeight + Storey.Height->Value;
    OpenLibraryClass("LibraryModel", "组合");
    // The last tile of the class, below the others.
    MoveTo(CentreOf(Tile()));
    TurnWheel(-10);
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Item:参数化吊顶"); }));
    Step(2);
    Click(FindNamed("Item:参数化吊顶"));
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    const QPoint Spot = OnFloor(0.3, 0.5);
    const auto Preview = [] { return USceneModule::Get()->GetElementWork().GetPut()->ActorList.front(); };
    MoveTo(Spot - QPoint(5, 5));
    MoveTo(Spot);
    ASSERT_TRUE(WaitUntil([&] { return !USceneModule::Get()->IsPutWaiting() && PartsBounds(*Preview()).bIsValid; }));
    MoveTo(Spot - QPoint(1, 0));
    MoveTo(Spot);
    EXPECT_NEAR(PartsBounds(*Preview()).Max.z, Ceiling, 1) << "the preview hangs from the ceiling";
    Screenshot("furnish-ceiling-preview");
    ClickInScene(Spot);
    ASSERT_FALSE(USceneModule::Get()->IsPutElement());
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FBox Placed = PartsBounds(*UOutlineModule::Get()->GetActorList().front());
    EXPECT_NEAR(Placed.Max.z, Ceiling, 1);
    EXPECT_GT(Placed.Min.z, Storey.BaseHeight + Storey.Height->Value / 2) << "nothing of it lies on the floor";
}

} // namespace

namespace {

// A library model in hand stands on the floor under the pointer and backs onto a wall; a Shift-click places it and
// keeps it in hand, a plain click places it and ends, and a right click ends without placing.
TEST_F(Furnish, ShiftClicksPlaceAndKeepTheModelInHandAndARightClickLeavesNothing)
{
    EnterFlatIn3D();
    OpenLibraryClass("LibraryModel", "沙发");
    Click(Tile());
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    const auto Preview = [] { return USceneModule::Get()->GetElementWork().GetPut()->ActorList.front(); };
    const auto PointAt = [&](QPoint Spot) {
        Advance(0.6F);
        MoveTo(Spot - QPoint(5, 5));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && IsPreviewShown(); }));
        MoveTo(Spot);
    };

    PointAt(OnWall(0.5, 60));
    const FBox AtWall = Preview()->GetActorBounds(false);
    EXPECT_NEAR(AtWall.Min.z, 0, 1) << "on the floor";
    EXPECT_LT(AtWall.Min.y - FlatMin.y, 30) << "backed onto the wall";
    EXPECT_GE(AtWall.Min.y - FlatMin.y, 5) << "and not into it";
    Screenshot("place-at-wall");

    for (const QPoint Spot : {OnFloor(0.3, 0.3), OnFloor(0.7, 0.3)}) {
        PointAt(Spot);
        KeyDown(Qt::Key_Shift);
        Click(Spot);
        KeyUp(Qt::Key_Shift);
        EXPECT_TRUE(USceneModule::Get()->IsPutElement()) << "a Shift-click keeps the model in hand";
    }
    PointAt(OnFloor(0.5, 0.75));
    Click(OnFloor(0.5, 0.75));
    EXPECT_FALSE(USceneModule::Get()->IsPutElement());
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 3U);
    Screenshot("place-three");

    Click(Tile());
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
    PointAt(OnFloor(0.5, 0.5));
    Advance(0.6F);
    Click(OnFloor(0.5, 0.5), Qt::RightButton);
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    Step(2);
    EXPECT_EQ(UOutlineModule::Get()->GetActorList().size(), 3U) << "a right click places nothing";
    EXPECT_EQ(Engine::Get()->GetWorld()->GetActors<AElementActor>().size() -
                  UHomeModule::Get()->LayerManager->GetElementActors().size(),
              3U)
        << "and leaves no preview behind";

    // Each placed copy has its row; undo takes them away one by one, with the page open.
    Click(FindNamed("MainOutline"));
    const auto RowCount = [&] {
        Step(2);
        return std::ranges::count_if(Window().findChildren<QWidget*>(), [](QWidget* Widget) {
            const auto* Row = Cast<UOutlineObjectView>(Widget);
            return Row && Row->isVisible() && Row->GetOwnObject();
        });
    };
    EXPECT_EQ(RowCount(), 3);
    for (int Undone = 1; Undone <= 3; ++Undone) {
        Tap(Qt::CTRL | Qt::Key_Z);
        Step(3);
        EXPECT_EQ(RowCount(), 3 - Undone);
    }
    EXPECT_TRUE(UOutlineModule::Get()->GetActorList().empty());
}

} // namespace

namespace {

// Each typed place is its own step: the first undo goes back to the first typed place, the second to where the box
// was placed, and the field shows each. The field is in millimetres.
TEST_F(UndoRun, TwoTypedPlacesAreUndoneOneAtATime)
{
    EnterFlatIn3D();
    PlaceFromPalette("立方体", OnFloor(0.5, 0.5));
    AElementActor& Box = *UOutlineModule::Get()->GetActorList().front();
    const FVector Placed = Box.LocationParam->Value;
    Inspect(OnScreen(Placed + FVector(0, 0, 30)));
    auto* Location = Editor<UParamValueVectorView>("坐标");
    ASSERT_TRUE(Location);
    UNumberWidget& X = *Location->NMBValues[0];
    Enter(&X, "1000");
    EXPECT_NEAR(Box.GetActorLocation().x, 100, 1e-3) << "the box moves";
    Enter(&X, "2000");
    EXPECT_NEAR(Box.GetActorLocation().x, 200, 1e-3);

    Click(FindNamed("MainUndo"));
    Step(3);
    EXPECT_NEAR(Box.GetActorLocation().x, 100, 1e-3) << "one undo takes back one entry";
    EXPECT_NEAR(X.GetValue(), 1000, 1e-2) << "and the field shows it";
    Click(FindNamed("MainUndo"));
    Step(3);
    EXPECT_TRUE(Math::IsNearlyEqual(Box.GetActorLocation(), Placed, 1e-3));
    EXPECT_NEAR(X.GetValue(), Placed.x * 10, 0.1);
}

} // namespace

namespace {

double SavedWidth(const QString& Packed)
{
    const QJsonObject Scene = SceneOf(Packed);
    for (const QJsonValue Element : Scene["outline"].toObject()["elements"].toArray())
        if (const QJsonObject Content = Element["content"].toObject(); Content["kind"] == "template")
            return Content["values"].toObject()["width"].toDouble();
    return 0;
}

// A template placed by the pointer is rebuilt where it stands when a width is typed into its page; the solution keeps
// the width, and an undo builds it as it was.
TEST_F(UndoRun, ATemplatesWidthTypedInItsPageRebuildsItWhereItStands)
{
    EnterFlatIn3D();
    // The wardrobe, after the groups of models.
    PlaceFromLibrary("组合", OnFloor(0.3, 0.5), 3);
    auto* Template = dynamic_cast<AElementActorTemplate*>(UOutlineModule::Get()->GetActorList().front());
    ASSERT_TRUE(Template);
    ASSERT_TRUE(WaitUntil([&] { return Template->IsElementReady(); }));
    const FBox Before = PartsBounds(*Template);
    const std::size_t Parts = Template->MeshComponentList.size();
    Inspect(OnScreen(Before.GetCenter()));
    auto* Width = Editor<UParamValueFloatView>("宽度");
    ASSERT_TRUE(Width);
    const double Old = SavedWidth(Serialized());
    ASSERT_GT(Old, 0);
    EXPECT_EQ(Width->NMBValue->GetUnit(), "mm");
    Enter(Width->NMBValue, QString::number((Old + 40) * 10));

    const auto Grown = [&](const FBox& Now) {
        const FVector Growth = Now.GetSize() - Before.GetSize();
        return std::abs(Growth.x + Growth.y - 40) < 0.5 && std::abs(Growth.z) < 0.01;
    };
    ASSERT_TRUE(WaitUntil([&] { return Template->IsElementReady() && Grown(PartsBounds(*Template)); }))
        << "its parts are rebuilt 40 cm wider";
    const FBox After = PartsBounds(*Template);
    EXPECT_EQ(Template->MeshComponentList.size(), Parts);
    EXPECT_TRUE(After.ExpandBy(0.01).Contains(Before.Min) && After.ExpandBy(0.01).Contains(Before.Max))
        << "it grows from where it stood";
    EXPECT_EQ(SavedWidth(Serialized()), Old + 40);
    Screenshot("template-wider");

    ClickInScene(OnFloor(0.05, 0.95));
    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] {
        return Template->IsElementReady() && Math::IsNearlyEqual(PartsBounds(*Template).GetSize(), Before.GetSize());
    }));
    EXPECT_EQ(SavedWidth(Serialized()), Old);
}

} // namespace

namespace {

// One room with a window in its near wall, seen in 3D from outside, about a metre in front of the window.
struct ThroughGlass : Furnish {
    void RoomWithAWindow()
    {
        Start();
        SignIn();
        ASSERT_TRUE(DrawRooms({{{600, 220}, {1000, 520}}}));
        Click(FindNamed("HomeBrushWindow"));
        ClickAlong({{800, 520}});
        Click({1100, 600}, Qt::RightButton);
        std::tie(FlatMin, FlatMax) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        ASSERT_TRUE(WaitUntil([&] { return WindowActor() != nullptr; }));
        Step(3);
        Pane = WindowActor()->GetActorBounds(true);
    }

    static AElementActor* WindowActor()
    {
        for (AElementActor* Actor : UHomeModule::Get()->LayerManager->GetElementActors())
            if (Actor->ActorHasTag("hole-window") && Actor->IsElementReady())
                return Actor;
        return nullptr;
    }

    // A point of the window: across from its left (-1) to its right (1), and up from its foot (-1) to its head (1).
    FVector OnWindow(double Across, double Up) const
    {
        return Pane.GetCenter() + FVector(Pane.GetExtent().x * Across, 0, Pane.GetExtent().z * Up);
    }

    // From outside, Distance cm in front of the window, looking at a point.
    void LookFromOutside(const FVector& Aim, double Distance, double EyeHeight)
    {
        const FVector Eye(Aim.x, Pane.Max.y + Distance, EyeHeight);
        AMainCharacter::Get()->InitSceneCamera(Eye, Aim - Eye, 60);
        Step(3);
    }

    // The element placed last.
    static const AElementActor& Newest() { return *UOutlineModule::Get()->GetActorList().back(); }

    FBox Pane;
};

// Seen from outside, through the pane of a window in the near wall, a cube placed by the pointer lands on the floor
// behind the glass, not on the pane in front of the camera.
TEST_F(ThroughGlass, ACubePlacedFromOutsideThroughAWindowLandsOnTheFloorBehindTheGlass)
{
    RoomWithAWindow();
    // The middle of the left of its two panes, clear of the bar between them.
    const FVector Glass = OnWindow(-0.5, 0);
    // Outside, above the sill, looking down through the pane at the floor behind it.
    const FVector Behind(Glass.x, Glass.y - (FlatMax.y - FlatMin.y) * 0.4, 0);
    const FVector Eye = Glass + Math::SafeNormal(Glass - Behind) * 150.0;
    AMainCharacter::Get()->InitSceneCamera(Eye, Behind - Eye, 60);
    Step(3);
    Screenshot("furnish-through-glass");

    PlaceFromPalette("立方体", OnScreen(Glass));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FBox Placed = Newest().GetActorBounds(true);
    Screenshot("furnish-through-glass-placed");
    EXPECT_NEAR(Placed.Min.z, 0, 1) << "it stands on the floor";
    EXPECT_LT(Placed.Max.y, Pane.Min.y) << "it is inside, behind the window";
    EXPECT_GT(Placed.Min.y, FlatMin.y);
}

// From a metre outside, the upper part of the window shows the far wall or the ceiling behind the glass, or the
// window's own head and bars. A bed aimed at any of them stands on the room's floor, inside, clear of the walls: it
// had hung against the far wall or from the ceiling at the height pointed at, or from the window's head, half
// outside the building and through its wall. Aimed at the outer wall beside the window, it stands on the ground
// against that wall, where it had hung in the air.
TEST_F(ThroughGlass, ABedAimedFromOutsideAtTheUpperWindowStandsOnTheFloorInside)
{
    RoomWithAWindow();
    const double WallHalf = HomePartWall::DefaultHalfWidth;
    const double FarWall = FlatMin.y + WallHalf;
    const double OuterWall = FlatMax.y + WallHalf;
    const struct {
        const char* What;
        FVector Aim;
        double EyeHeight;
        std::optional<double> Back;
    } Cases[] = {
        {"the far wall through the glass", OnWindow(-0.5, 0.6), OnWindow(0, 0.6).z, FarWall},
        {"the ceiling through the glass", OnWindow(-0.5, 0.6), 150, std::nullopt},
        {"the window's head", OnWindow(-0.5, 0.97), 150, std::nullopt},
        {"the bar between the panes", OnWindow(0, 0.5), OnWindow(0, 0.5).z, FarWall},
        {"the outer wall beside the window", OnWindow(-1.6, 0.6), OnWindow(0, 0.6).z, OuterWall},
    };
    for (int Index = 0; const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        LookFromOutside(Case.Aim, 100, Case.EyeHeight);
        const std::size_t Before = UOutlineModule::Get()->GetActorList().size();
        PlaceFromLibrary("床", OnScreen(Case.Aim), 1);
        ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), Before + 1);
        const FBox Bed = Newest().GetActorBounds(true);
        Screenshot(QString("furnish-bed-through-glass-%1").arg(Index++));
        EXPECT_NEAR(Bed.Min.z, 0, 1) << "it stands on the floor";
        if (Case.Back == OuterWall) {
            EXPECT_NEAR(Bed.Min.y, OuterWall, 1) << "its back is against the outer wall";
        } else {
            EXPECT_LT(Bed.Max.y, FlatMax.y - WallHalf + 1) << "it is inside, clear of the window's wall";
            EXPECT_GT(Bed.Min.y, FarWall - 1) << "and of the far wall";
            if (Case.Back)
                EXPECT_NEAR(Bed.Min.y, *Case.Back, 1) << "its back is against the far wall";
        }
        Tap(Qt::CTRL | Qt::Key_Z);
        ASSERT_TRUE(WaitUntil([&] { return UOutlineModule::Get()->GetActorList().size() == Before; }));
    }
}

// A cube standing on the ground outside, dragged by the pointer onto the upper part of the window, goes into the room
// and stands on its floor against the far wall, as a new one does.
TEST_F(ThroughGlass, ACubeDraggedFromOutsideOntoTheUpperWindowStandsOnTheFloorInside)
{
    RoomWithAWindow();
    // Far enough out, and wide enough, to see the ground in front of the wall and the window above it.
    const FVector Eye(Pane.GetCenter().x, Pane.Max.y + 300, 170);
    AMainCharacter::Get()->InitSceneCamera(Eye, FVector(Eye.x, Pane.Max.y, 120) - Eye, 90);
    Step(3);
    PlaceFromPalette("立方体", OnScreen({Eye.x, Pane.Max.y + 120, 0}));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    ASSERT_GT(Newest().GetActorBounds(true).Min.y, Pane.Max.y) << "it stands outside";
    Step(2);

    const FBox Before = Newest().GetActorBounds(true);
    Drag(OnScreen(Before.GetCenter()), OnScreen(OnWindow(-0.5, 0.4)));
    Step(2);
    const FBox Cube = Newest().GetActorBounds(true);
    Screenshot("furnish-cube-dragged-through-glass");
    EXPECT_NEAR(Cube.Min.z, 0, 1) << "it stands on the floor";
    EXPECT_NEAR(Cube.Min.y, FlatMin.y + HomePartWall::DefaultHalfWidth, 1) << "against the far wall";
}

} // namespace

namespace {

// Pointed at the bare ground in front of the home, where no surface lies under the pointer, a cube stands on the
// ground where the pointer shows, not somewhere below it; the ground stays under the home, and the home's shadow with
// it.
TEST_F(Furnish, ACubePlacedOnTheBareGroundNearTheCameraStandsOnTheGround)
{
    EnterFlatIn3D();
    const FVector2D Spot(glm::mix(FlatMin.x, FlatMax.x, 0.3), FlatMax.y + (FlatMax.y - FlatMin.y) * 0.15);
    PlaceFromPalette("立方体", OnScreen({Spot, 0}));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FBox Placed = UOutlineModule::Get()->GetActorList().front()->GetActorBounds(true);
    Screenshot("furnish-cube-on-the-ground");
    EXPECT_NEAR(Placed.Min.z, 0, 1) << "it stands on the ground";
    EXPECT_NEAR(Placed.Min.x, Spot.x, Placed.GetSize().x) << "where the pointer showed";
    EXPECT_NEAR(Placed.Min.y, Spot.y, Placed.GetSize().y);
}

} // namespace

namespace {

// A cube put down on the bare ground before the camera and then sunk half a metre into it, by the height typed into
// its page, takes neither the ground nor the home's shadow with it. The sun stands behind the camera, so that the
// home's shadow falls on the ground in front of the near wall, and the camera looks at it from farther out and lower
// down.
TEST_F(Furnish, ACubeSunkIntoTheGroundBeforeTheCameraLeavesTheHomesShadowWhereItWas)
{
    EnterFlatIn3D();
    UEnvironmentModule& Environment = *UEnvironmentModule::Get();
    Environment.SunPitch->SetValue(45);
    Environment.SunYaw->SetValue(90);
    const FVector2D Spot(glm::mix(FlatMin.x, FlatMax.x, 0.8), FlatMax.y + (FlatMax.y - FlatMin.y) * 0.15);
    PlaceFromPalette("立方体", OnScreen({Spot, 0}));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    AElementActor* Cube = UOutlineModule::Get()->GetActorList().front();
    Inspect(OnScreen(Cube->GetActorBounds(true).GetCenter()));
    const QWidget* Page = Main().FindPage(EViewPageType::SceneProperty);
    ASSERT_TRUE(Page);
    // Of a row of points of the ground that runs from the near wall towards the camera, away from the cube: those that
    // lie in the shadow, as the camera sees them now.
    const auto Shaded = [&](const QImage& Picture) {
        const QRect Covered(Page->mapTo(Page->window(), QPoint()), Page->size());
        QString Row;
        for (double Out = 10; Out <= 600; Out += 10) {
            const QPoint At = OnScreen({glm::mix(FlatMin.x, FlatMax.x, 0.35), FlatMax.y + Out, 0});
            if (Picture.rect().contains(At) && !Covered.contains(At))
                Row += qGray(Picture.pixel(At)) < 150 ? '#' : '.';
        }
        return Row;
    };
    const auto LookFromOut = [&] {
        LookOverNearWall(FlatMin, FlatMax, 2.5, 0.9);
        Step(6);
    };
    LookFromOut();
    const QString Before = Shaded(Screenshot("furnish-shadow-with-a-cube-on-the-ground"));
    ASSERT_TRUE(Before.contains('#') && Before.contains('.')) << Before.toStdString() << ": the edge lies in sight";

    auto* Location =
        Find<UParamValueVectorView>([](UParamValueVectorView& Each) { return Each.GetTitleText() == "坐标"; });
    ASSERT_TRUE(Location);
    Enter(Location->NMBValues[2], "-500");
    Step(6);
    ASSERT_NEAR(Cube->GetActorBounds(true).Min.z, -50, 1) << "the cube is sunk into the ground";
    LookFromOut();
    const QString After = Shaded(Screenshot("furnish-shadow-with-a-sunk-cube"));
    EXPECT_LE(std::abs(After.count('#') - Before.count('#')), 1)
        << Before.toStdString() << " became " << After.toStdString();
}

} // namespace

namespace {

// A cube put down on the ground of the garden, 8 m in front of the home, casts its shadow there as one beside the home
// does: seen from beside the line of the sun's light, the ground under the shadow of the middle of its top is darker
// than the ground as far off on its sunlit side.
TEST_F(Furnish, ACubePlacedFarOutInTheGardenCastsItsShadowOnTheGround)
{
    EnterFlatIn3D();
    const FVector Spot((FlatMin.x + FlatMax.x) / 2, FlatMax.y + 800, 0);
    const FVector FromHome(Spot.x, FlatMax.y + 300, 300);
    AMainCharacter::Get()->InitSceneCamera(FromHome, Spot - FromHome, 60);
    Step(3);
    PlaceFromPalette("立方体", OnScreen(Spot));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FBox Cube = UOutlineModule::Get()->GetActorList().front()->GetActorBounds(true);
    ASSERT_NEAR(Cube.Min.z, 0, 1) << "it stands on the ground";
    ASSERT_GT(Cube.Min.y, FlatMax.y + 600) << "far out in the garden";

    const FVector Sun = Engine::Get()->GetWorld()->GetScene().Sun.Direction;
    const FVector Ground(Cube.GetCenter().x, Cube.GetCenter().y, 0);
    const FVector Fall = FVector(Sun.x, Sun.y, 0) * (Cube.Max.z / -Sun.z);
    const FVector Shaded = Ground + Fall;
    const FVector Sunlit = Ground - Fall;
    const FVector Side = glm::normalize(FVector(-Fall.y, Fall.x, 0)) * 700.0;
    const FVector Eye = Ground + Side + FVector(0, 0, 300);
    Main().ClosePage(EViewPageType::BaseElement);
    AMainCharacter::Get()->InitSceneCamera(Eye, Ground - Eye, 60);
    Step(3);
    const QImage Picture = Screenshot("furnish-cube-in-the-garden");
    const QPoint InShade = OnScreen(Shaded);
    const QPoint InSun = OnScreen(Sunlit);
    ASSERT_TRUE(Picture.rect().contains(InShade) && Picture.rect().contains(InSun));
    EXPECT_GT(qGray(Picture.pixel(InSun)), qGray(Picture.pixel(InShade)) + 30)
        << "the ground in the cube's shadow is darker than beside it";
}

} // namespace

namespace {

// A bed placed by the pointer at the foot of the far wall turns its back to the wall: its headboard, its highest part,
// stands at the wall and its foot in the room. The starter beds had their headboards at the other end.
TEST_F(Furnish, ABedPlacedAgainstAWallHasItsHeadboardAtTheWall)
{
    EnterFlatIn3D();
    PlaceFromLibrary("床", OnWall(0.3, 15));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const auto* Bed = dynamic_cast<const AElementMeshActor*>(UOutlineModule::Get()->GetActorList().front());
    ASSERT_TRUE(Bed && Bed->MeshComponent->GetStaticMesh());
    Screenshot("furnish-bed-against-the-wall");
    const FMatrix Placed = Bed->MeshComponent->GetComponentTransform().ToMatrix();
    FVector Headboard(0, 0, -1e9);
    for (const FMeshVertex& Vertex : Bed->MeshComponent->GetStaticMesh()->GetVertices())
        if (const FVector At = Math::TransformPosition(Placed, FVector(Vertex.Position)); At.z > Headboard.z)
            Headboard = At;
    const FBox Bounds = Bed->GetActorBounds(true);
    const double Wall = FlatMin.y + HomePartWall::DefaultHalfWidth;
    EXPECT_NEAR(Bounds.Min.y, Wall, 1) << "its back is against the wall";
    EXPECT_NEAR(Bounds.Min.z, 0, 1) << "on the floor";
    EXPECT_LT(Headboard.y - Wall, 15) << "its headboard is at the wall, not at its foot";
}

} // namespace

namespace {

// How deep two footprints reach into each other, in cm; 0 where they are apart or only touch.
double FootprintOverlap(const AElementActor& One, const AElementActor& Other)
{
    const FBox A = One.GetActorBounds(true);
    const FBox B = Other.GetActorBounds(true);
    const double X = std::min(A.Max.x, B.Max.x) - std::max(A.Min.x, B.Min.x);
    const double Y = std::min(A.Max.y, B.Max.y) - std::max(A.Min.y, B.Min.y);
    return std::max(0.0, std::min(X, Y));
}

// A sofa put on the floor beside a bed, so near that it would reach into it, stands against the bed on the floor; one
// dragged over the floor into the bed stops against it.
TEST_F(Furnish, ASofaPlacedOrDraggedBesideABedStandsAgainstItNotInIt)
{
    EnterFlatIn3D();
    // In the middle of the left room, which reaches to a little over half of the flat.
    PlaceFromLibrary("床", OnFloor(0.22, 0.5));
    const AElementActor& Bed = *UOutlineModule::Get()->GetActorList().front();
    const FBox BedBox = Bed.GetActorBounds(true);
    // The sofa's middle 40 cm beyond the bed's side: a sofa is longer than that, and would stand in the bed.
    PlaceFromLibrary("沙发", OnScreen({BedBox.Max.x + 40, BedBox.GetCenter().y, 0}));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 2U);
    AElementActor& Sofa = *UOutlineModule::Get()->GetActorList().back();
    Step(2);
    Screenshot("sofa-beside-bed");
    EXPECT_LT(FootprintOverlap(Sofa, Bed), 1) << "placed against the bed";
    EXPECT_NEAR(Sofa.GetActorBounds(true).Min.z, 0, 1) << "on the floor";

    // Dragged over the floor to a point beside the bed, so near that it would reach into the bed again, it stops at
    // the bed's side.
    const FBox SofaBox = Sofa.GetActorBounds(true);
    // Taken by its end at the bed, so that what lies behind it along the pointer's ray is the floor, not the top of
    // the wall at its other end.
    const QPoint Grip = OnScreen({SofaBox.Min.x + 30, SofaBox.GetCenter().y, SofaBox.Max.z});
    const QPoint Into = OnScreen({BedBox.Max.x + 20, BedBox.Min.y + 40, 0});
    ClickInScene(Grip);
    ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList().size(), 1U);
    Drag(Grip, Into);
    Step(2);
    Screenshot("sofa-dragged-into-bed");
    EXPECT_LT(FootprintOverlap(Sofa, Bed), 1) << "dragged against the bed";
    EXPECT_NEAR(Sofa.GetActorBounds(true).Min.z, 0, 1) << "still on the floor";
}

} // namespace
