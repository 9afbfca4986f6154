#include "FurnishJourney.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"

namespace {

// One room drawn in the plan, from which a sofa is then taken out of the library.
struct PlanPlacement : Furnish {
    void OneRoomInPlan()
    {
        Start();
        SignIn();
        ASSERT_TRUE(DrawRooms({{{600, 220}, {1000, 520}}}));
        std::tie(FlatMin, FlatMax) = Bounds();
    }

    // A point of the room's floor in the plan, as fractions of it.
    QPoint InRoom(double AlongX, double AlongY) const
    {
        return InPlan(glm::mix(FlatMin, FlatMax, FVector2D(AlongX, AlongY)));
    }

    // The point of the storey's floor under a point of the window.
    static FVector2D PlanPointAt(QPoint Spot)
    {
        const std::optional<FViewRay> Ray =
            UInputModule::Get()->GetController()->DeprojectScreenPosition(FVector2D(Spot.x(), Spot.y()));
        EXPECT_TRUE(Ray);
        if (!Ray || Ray->Direction.z == 0)
            return FVector2D(0);
        const FVector Floor = Ray->Origin - Ray->Direction * (Ray->Origin.z / Ray->Direction.z);
        return {Floor.x, Floor.y};
    }

    void TakeSofa()
    {
        OpenLibraryClass("LibraryModel", "沙发");
        Click(Tile());
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    }

    // The preview has loaded and stands under the pointer there.
    void CarryTo(QPoint Spot)
    {
        MoveTo(Spot - QPoint(10, 10));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        const FVector2D Under = PlanPointAt(Spot);
        ASSERT_TRUE(WaitUntil([&] {
            MoveTo(Spot);
            const std::shared_ptr<FScenePutInfo>& Put = USceneModule::Get()->GetElementWork().GetPut();
            return Put && !Put->ActorList.empty() &&
                   glm::distance(FVector2D(Put->ActorList.front()->GetActorBounds(true).GetCenter()), Under) < 2;
        })) << "the preview follows the pointer in the plan";
    }

    static std::size_t Placed() { return UOutlineModule::Get()->GetActorList().size(); }

    // How deep the element's footprint reaches into the band of a wall, in cm: the walls of one drawn room are square.
    static double WallOverlap(const AElementActor& Element)
    {
        const FBox Box = Element.GetActorBounds(true);
        double Deepest = 0;
        for (const auto& Wall : Layer().Walls) {
            const double H = Wall->WallWidth->Value;
            const FVector2D Low = glm::min(Wall->FirstPoint->Location, Wall->SecondPoint->Location) - FVector2D(H);
            const FVector2D High = glm::max(Wall->FirstPoint->Location, Wall->SecondPoint->Location) + FVector2D(H);
            const double X = std::min(High.x, Box.Max.x) - std::max(Low.x, Box.Min.x);
            const double Y = std::min(High.y, Box.Max.y) - std::max(Low.y, Box.Min.y);
            Deepest = std::max(Deepest, std::min(X, Y));
        }
        return Deepest;
    }

    // How deep two footprints reach into each other, in cm; 0 where they are apart or only touch.
    static double Overlap(const AElementActor& One, const AElementActor& Other)
    {
        const FBox A = One.GetActorBounds(true);
        const FBox B = Other.GetActorBounds(true);
        const double X = std::min(A.Max.x, B.Max.x) - std::max(A.Min.x, B.Min.x);
        const double Y = std::min(A.Max.y, B.Max.y) - std::max(A.Min.y, B.Min.y);
        return std::max(0.0, std::min(X, Y));
    }

    // The element placed last.
    static AElementActor& Newest() { return *UOutlineModule::Get()->GetActorList().back(); }

    // Adds a storey above the ground from the storeys' menu, goes to it, and clicks the plan beside the menu.
    void AddStoreyAbove()
    {
        ASSERT_TRUE(AddStorey());
        Click({1100, 650});
    }
};

TEST_F(PlanPlacement, ASofaFromTheLibraryLandsInThePlanWhereThePointerIsOnTheStoreysFloorAndStandsIn3D)
{
    OneRoomInPlan();
    Click({1100, 600}, Qt::RightButton);
    // Upstairs, where the floor lies above the ground by the storey below and the gap.
    ASSERT_NO_FATAL_FAILURE(AddStoreyAbove());
    ASSERT_TRUE(DrawRooms({{{600, 220}, {1000, 520}}}));
    Click({1100, 600}, Qt::RightButton);
    ASSERT_EQ(UHomeModule::Get()->BrushMode, 0);
    const float Floor = UHomeModule::Get()->LayerManager->GetLayer(1)->GetGlobalHeight();
    ASSERT_GT(Floor, HomeLayer::DefaultHeight);

    TakeSofa();
    const QPoint Spot = InRoom(0.35, 0.55);
    CarryTo(Spot);
    Screenshot("plan-sofa-carried");
    Click(Spot);
    ASSERT_FALSE(USceneModule::Get()->IsPutElement());
    ASSERT_EQ(Placed(), 1U);
    const AElementActor& Sofa = *UOutlineModule::Get()->GetActorList().front();
    EXPECT_LT(glm::distance(FVector2D(Sofa.GetActorBounds(true).GetCenter()), PlanPointAt(Spot)), 2);
    EXPECT_NEAR(Sofa.LocationParam->Value.z, Floor, 1) << "it stands on the floor of the storey being drawn";
    EXPECT_TRUE(UStackModule::Get()->CanUndo());
    Step(2);
    Screenshot("plan-sofa-placed");

    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    ASSERT_TRUE(WaitUntil([] {
        return std::ranges::any_of(UHomeModule::Get()->LayerManager->ElementActors, [](const auto& Each) {
            const AElementActor* Actor = Each.second.Get();
            return Actor && Actor->Tags.contains("HomeFloor") &&
                   Actor->GetActorBounds(true).GetCenter().z > HomeLayer::DefaultHeight;
        });
    })) << "the upper storey stands in 3D";
    // From above the near wall of the upper storey, looking down into its room.
    const FVector2D Span = FlatMax - FlatMin;
    const FVector Middle((FlatMin + FlatMax) / 2.0, Floor);
    const FVector Eye(Middle.x, FlatMax.y + Span.y * 0.6, Floor + Span.x * 1.1);
    AMainCharacter::Get()->InitSceneCamera(Eye, Middle - Eye, 60);
    Step(3);
    EXPECT_EQ(Placed(), 1U);
    EXPECT_FALSE(Sofa.bHidden);
    Screenshot("plan-sofa-in-3d");
}

// A bed picked in the plan and dragged a short way from inside itself moves with the pointer. Where the drag takes it
// by a wall, it turns its back to that wall and stands against it, but never over the band of any wall: not in a
// corner, and not when the pointer is let go on the wall's own line.
TEST_F(PlanPlacement, ABedDraggedAShortWayFromInsideItselfMovesAndNeverOverlapsAWall)
{
    OneRoomInPlan();
    Click({1100, 600}, Qt::RightButton);
    struct Case {
        const char* Name;
        FVector2D At;
        QPoint By;
    };
    const Case Cases[] = {{"middle-up", {0.5, 0.5}, {0, -90}},    {"middle-left", {0.5, 0.5}, {-80, 0}},
                          {"corner-up", {0.22, 0.3}, {0, -90}},   {"corner-left", {0.22, 0.3}, {-80, 0}},
                          {"side-left", {0.25, 0.6}, {-80, 0}},   {"low-down", {0.6, 0.75}, {0, 90}},
                          {"onto-wall-line", {0.6, 0.35}, {0, 0}}};
    for (const Case& Each : Cases) {
        SCOPED_TRACE(Each.Name);
        OpenLibraryClass("LibraryModel", "床");
        Click(Tile());
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        const QPoint Spot = InRoom(Each.At.x, Each.At.y);
        CarryTo(Spot);
        Click(Spot);
        ASSERT_EQ(Placed(), 1U);
        AElementActor& Bed = *UOutlineModule::Get()->GetActorList().front();
        Step(2);

        const QPoint Centre = InPlan(FVector2D(Bed.GetActorLocation()));
        // The pointer let go on the line of the wall above, which says nothing of the side the bed belongs on.
        const QPoint By =
            Each.By != QPoint(0, 0)
                ? Each.By
                : InPlan(FVector2D(Bed.GetActorLocation().x, Layer().Walls.front()->FirstPoint->Location.y)) - Centre;
        MoveTo(Centre);
        Click(Centre);
        ASSERT_TRUE(WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == &Bed; }));
        Step(3);
        const FVector Start = Bed.LocationParam->Value;
        const double Yaw = Bed.RotateParam->Value.z;
        MoveTo(Centre);
        Step(2);
        Drag(Centre, Centre + By);
        Step(3);
        Screenshot(QString("plan-bed-dragged-%1").arg(Each.Name));
        EXPECT_GT(glm::distance(FVector2D(Bed.LocationParam->Value), FVector2D(Start)), 20) << "moved";
        EXPECT_LT(WallOverlap(Bed), 1) << "yaw " << Yaw << " to " << Bed.RotateParam->Value.z;
        // A turn is only that of the rule: the bed's back then lies against the wall, square to it.
        const double Turn = Math::NormalizeAxis(Bed.RotateParam->Value.z - Yaw);
        EXPECT_NEAR(std::remainder(Turn, 90.0), 0, 1e-3) << Turn;
        // Taken back, drag and placement both, for the next case.
        Click({1100, 600});
        for (int Undo = 0; Undo < 2; ++Undo)
            Tap(Qt::ControlModifier | Qt::Key_Z);
        ASSERT_TRUE(WaitUntil([] { return Placed() == 0; }));
    }
}

// A bed carried from the library in the plan to a wall, over the wall's band or beyond it, stands against the wall
// with its back to it, and never over the band: inside the home where the pointer is inside or on the wall, and on
// the floor.
TEST_F(PlanPlacement, ABedPlacedInThePlanByAWallStandsAgainstItAndNotAstrideIt)
{
    OneRoomInPlan();
    Click({1100, 600}, Qt::RightButton);
    const FVector2D Span = FlatMax - FlatMin;
    const double Half = Layer().Walls.front()->WallWidth->Value;
    struct FCase {
        const char* Name;
        // In cm from the lower wall's line, square to it; positive into the room.
        double In;
        bool bInside;
    };
    const FCase Cases[] = {{"inside-near", 60, true},
                           {"on-the-face", Half, true},
                           {"on-the-line", 0, true},
                           {"outer-half", -Half / 2, true},
                           {"outside", -60, false}};
    for (const FCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        OpenLibraryClass("LibraryModel", "床");
        Click(Tile());
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        // From the middle of the room, as a hand carries it.
        CarryTo(InRoom(0.5, 0.5));
        const QPoint Spot = InPlan({FlatMin.x + 0.5 * Span.x, FlatMin.y + Case.In});
        for (const double Along : {0.75, 0.4, 0.1, 0.0})
            MoveTo(Spot + (InRoom(0.5, 0.5) - Spot) * Along);
        Step(2);
        Screenshot(QString("plan-bed-by-the-wall-%1").arg(Case.Name));
        Click(Spot);
        ASSERT_EQ(Placed(), 1U);
        const AElementActor& Bed = Newest();
        const FBox Box = Bed.GetActorBounds(true);
        EXPECT_LT(WallOverlap(Bed), 1);
        EXPECT_NEAR(Box.Min.z, 0, 1) << "on the floor";
        if (Case.bInside)
            EXPECT_NEAR(Box.Min.y, FlatMin.y + Half, 1) << "inside, against the wall";
        else
            EXPECT_NEAR(Box.Max.y, FlatMin.y - Half, 1) << "outside, against the wall";
        Tap(Qt::ControlModifier | Qt::Key_Z);
        ASSERT_TRUE(WaitUntil([] { return Placed() == 0; }));
    }
}

// A sofa carried beside a bed in the plan stands beside it, not in it; dragged into it later, it stops against it.
TEST_F(PlanPlacement, ASofaPlacedOrDraggedInThePlanBesideABedStaysOutOfIt)
{
    OneRoomInPlan();
    Click({1100, 600}, Qt::RightButton);
    TakeSofa();
    ASSERT_NO_FATAL_FAILURE(CarryTo(InRoom(0.5, 0.6)));
    Click(InRoom(0.5, 0.6));
    AElementActor& Sofa = Newest();
    OpenLibraryClass("LibraryModel", "床");
    Click(Tile());
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    // The bed's middle a little beyond the sofa's end, so that it would reach over it.
    const FBox SofaBox = Sofa.GetActorBounds(true);
    const QPoint Beside = InPlan({SofaBox.Max.x + 40, SofaBox.GetCenter().y});
    MoveTo(InRoom(0.5, 0.2));
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
    MoveTo(Beside + QPoint(30, 0));
    MoveTo(Beside);
    Step(2);
    Click(Beside);
    ASSERT_EQ(Placed(), 2U);
    AElementActor& Bed = Newest();
    Step(2);
    Screenshot("plan-bed-beside-sofa");
    EXPECT_LT(Overlap(Bed, Sofa), 1) << "placed beside it";
    EXPECT_LT(WallOverlap(Bed), 1);

    // The sofa picked and dragged over to the bed's middle.
    const QPoint From = InPlan(FVector2D(Sofa.GetActorBounds(true).GetCenter()));
    Click(From);
    ASSERT_TRUE(WaitUntil([&] { return UHomeModule::Get()->GetScaleBox()->GetBindActor() == &Sofa; }));
    Step(3);
    MoveTo(From);
    Step(2);
    Drag(From, InPlan(FVector2D(Bed.GetActorBounds(true).GetCenter())));
    Step(3);
    Screenshot("plan-sofa-dragged-into-bed");
    EXPECT_LT(Overlap(Bed, Sofa), 1) << "dragged against it";
}

// With a sofa carried and the room brush in hand, each way of giving up takes only the sofa; Escape ends the drawing
// only once nothing is carried. The library's page ends the palette's brush, so the brush is taken up by the module.
TEST_F(PlanPlacement, ARightClickOrEscapePutsDownOnlyWhatIsCarriedAndASecondEscapeEndsDrawing)
{
    OneRoomInPlan();
    const std::size_t Walls = WallCount();
    TakeSofa();
    UHomeModule::Get()->SetBrush(3);
    CarryTo(InRoom(0.5, 0.5));
    Click(InRoom(0.5, 0.5), Qt::RightButton);
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 3) << "the right click went to the sofa, not to the brush";

    TakeSofa();
    CarryTo(InRoom(0.6, 0.4));
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 3);
    Tap(Qt::Key_Escape);
    EXPECT_EQ(UHomeModule::Get()->BrushMode, 0);

    // Carried off to 3D, it is put away too.
    TakeSofa();
    CarryTo(InRoom(0.4, 0.4));
    EXPECT_EQ(WallCount(), Walls) << "no click of the sofa's went to the brush";
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    Step(2);
    EXPECT_EQ(Placed(), 0U);
}

} // namespace

namespace {

// The design work shows the library's materials, but only the 3D scene paints with them: a pick there would follow
// the pointer and land nowhere.
TEST_F(Furnish, AMaterialTileInTheDesignWorkSaysWhereMaterialsAreUsedAndLeavesNothingInHand)
{
    Start();
    SignIn();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Design));
    Click(FindNamed("MainLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return Library().GetMenuType() == ELibraryDirType::Material; }));
    Step();
    EXPECT_FALSE(FindNamed("LibraryModel")) << "the design work offers the materials alone";
    OpenLibraryClass("LibraryMaterial", "木纹");
    Click(Tile());
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("材质请在3D视图中使用"); }));
    MoveTo({900, 500});
    Screenshot("design-material-refused");
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    EXPECT_FALSE(Icon().isVisible()) << "no picture follows the pointer";

    // Nor does a moulding of the user centre follow it there.
    Click(FindNamed("MainUser"));
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("MainUserLine"); }));
    Click(FindNamed("MainUserLine"));
    const auto Moulding = [&] {
        return Find<UUserItemBaseView>([](UUserItemBaseView& Item) {
            return Item.objectName().startsWith("Item:") && Item.findChild<QWidget*>("Work");
        });
    };
    ASSERT_TRUE(WaitUntil([&] { return Moulding() != nullptr; }));
    Step(2);
    Click(Moulding()->findChild<QWidget*>("Work"));
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains("请在3D视图或户型中放置"); }));
    EXPECT_FALSE(USceneModule::Get()->IsPutting());
    Main().ClosePage(EViewPageType::User);

    // In 3D the same tile is picked up.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    OpenLibraryClass("LibraryMaterial", "木纹");
    Click(Tile());
    EXPECT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
}

} // namespace

namespace {

// A furnished room with a second storey over it, drawn by the pointer and the storey popup.
struct DesignStoreys : PlanPlacement {
    // A model of that class of the library, put down there in the plan.
    void PutDown(const QString& Class, QPoint Spot)
    {
        if (Main().IsPageShow(EViewPageType::Library))
            Click(FindNamed("MainLibrary"));
        OpenLibraryClass("LibraryModel", Class);
        Click(Tile());
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        CarryTo(Spot);
        Click(Spot);
        ASSERT_FALSE(USceneModule::Get()->IsPutElement());
        Step(2);
    }

    // Room 1 on the ground, with a sofa, a table and a pillar from the plan and a lamp from 3D; a room upstairs that
    // reaches beyond it to the right and below.
    void FurnishedRoomUnderAStorey()
    {
        OneRoomInPlan();
        Click({1100, 600}, Qt::RightButton);
        ASSERT_NO_FATAL_FAILURE(AddStoreyAbove());
        ASSERT_TRUE(DrawRooms({{{700, 300}, {1150, 620}}}));
        Click({1200, 680}, Qt::RightButton);
        std::tie(UpperMin, UpperMax) = Bounds();
        ShowStorey("1层");
        ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->LayerManager->EditLevel == 0 && RoomCount() == 1; }));
        Click({1200, 680});
        PutDown("沙发", InRoom(0.3, 0.6));
        PutDown("桌几", InRoom(0.7, 0.6));
        Click(FindNamed("MainHomeBrush"));
        ASSERT_TRUE(WaitUntil([this] { return FindNamed("HomeBrushPillar") != nullptr; }));
        Click(FindNamed("HomeBrushPillar"));
        ClickAlong({InRoom(0.1, 0.15)});
        Click({1200, 680}, Qt::RightButton);
        ASSERT_TRUE(WaitUntil([] { return Layer().AloneWidgets.size() == 1; }));
        Screenshot("design-storeys-plan");

        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        const FVector Eye(FlatMax.x - 40, FlatMax.y - 40, 170);
        AMainCharacter::Get()->InitSceneCamera(Eye, FVector((FlatMin + FlatMax) / 2.0, 0) - Eye, 80);
        Step(3);
        PlaceFromPalette("点光源", OnScreen({glm::mix(FlatMin, FlatMax, FVector2D(0.55, 0.3)), 0}));
        Step(2);
        Screenshot("design-storeys-3d");
    }

    // The things placed in room 1, by the outline.
    static std::vector<const AElementActor*> Furniture()
    {
        const std::vector<AElementActor*> Listed = UOutlineModule::Get()->GetActorList();
        return {Listed.begin(), Listed.end()};
    }

    // The pieces of the 3D home that stand on the ground storey, and those that stand on the upper one, each with
    // whether it shows.
    static std::pair<std::vector<bool>, std::vector<bool>> HomeShown()
    {
        std::pair<std::vector<bool>, std::vector<bool>> Shown;
        const float Upper = UHomeModule::Get()->LayerManager->GetLayer(1)->GetGlobalHeight();
        for (AElementActor* Piece : UHomeModule::Get()->LayerManager->GetElementActors())
            (Piece->GetCutHeight() < Upper - 1 ? Shown.first : Shown.second).push_back(!Piece->IsHidden());
        return Shown;
    }

    // The mean grey of the picture in a square of 5 pixels about where a point of the world shows.
    static int Grey(const QImage& Picture, const FVector& Point)
    {
        const QPoint Centre = OnScreen(Point);
        int Sum = 0;
        for (int X = -2; X <= 2; ++X)
            for (int Y = -2; Y <= 2; ++Y)
                Sum += qGray(Picture.pixel(Centre + QPoint(X, Y)));
        return Sum / 25;
    }

    FVector2D UpperMin{0};
    FVector2D UpperMax{0};
};

TEST_F(DesignStoreys, TheDesignWorkShowsTheStoreyOfThePlanWithWhatStandsInItAndNothingOfTheOthers)
{
    FurnishedRoomUnderAStorey();
    ASSERT_EQ(Furniture().size(), 3U) << "a sofa, a table and a lamp";
    const auto Room = [&](double AlongX, double AlongY, double Height = 0) {
        return FVector(glm::mix(FlatMin, FlatMax, FVector2D(AlongX, AlongY)), Height);
    };
    const float UpperFloor = UHomeModule::Get()->LayerManager->GetLayer(1)->GetGlobalHeight();
    // Upstairs beyond the corner of room 1, where nothing of the ground storey lies.
    const FVector UpperAlone(glm::mix(UpperMin, UpperMax, FVector2D(0.9, 0.9)), UpperFloor);
    // Where the left wall of upstairs stands over the floor of room 1, clear of the sofa.
    const FVector UpperWall(UpperMin.x, glm::mix(FlatMin.y, FlatMax.y, 0.88), UpperFloor);
    const FVector Paper(FlatMin.x - 150, FlatMin.y + 100, 0);
    // Seen from above, the whole of the ground storey, with all that stands in it, and nothing of the storey above.
    const auto ShowsTheGroundStorey = [&](const char* Name) {
        SCOPED_TRACE(Name);
        Step(3);
        const QImage Picture = Screenshot(QString("design-storeys-%1").arg(Name));
        const auto [Ground, Upper] = HomeShown();
        EXPECT_THAT(Ground, testing::Each(true));
        EXPECT_THAT(Upper, testing::Each(false));
        for (const AElementActor* Thing : Furniture())
            EXPECT_FALSE(Thing->IsHidden());
        const int Floor = Grey(Picture, Room(0.5, 0.2));
        EXPECT_GT(std::abs(Grey(Picture, Room(0.3, 0.6, 40)) - Floor), 20) << "the sofa shows on the floor";
        EXPECT_LT(std::abs(Grey(Picture, UpperWall) - Floor), 10)
            << "the floor of room 1 shows under the wall upstairs";
        EXPECT_LT(std::abs(Grey(Picture, UpperAlone) - Grey(Picture, Paper)), 8) << "the paper shows beside room 1";
    };
    ASSERT_TRUE(SwitchTo(EInputWorkType::Design));
    ASSERT_TRUE(WaitUntil([] { return !UHomeModule::Get()->LayerManager->ElementActors.empty(); }));
    ShowsTheGroundStorey("ground");

    // The lamp and the pillar are taken back and put again: the home built anew shows the same storey.
    const auto Pillars = [] {
        return std::ranges::count_if(UHomeModule::Get()->LayerManager->GetElementActors(),
                                     [](const AElementActor* Piece) { return Piece->Tags.contains("HomeBracing"); });
    };
    ASSERT_EQ(Pillars(), 1);
    Tap(Qt::CTRL | Qt::Key_Z);
    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] { return Pillars() == 0; }));
    ShowsTheGroundStorey("undone");
    Tap(Qt::CTRL | Qt::Key_Y);
    Tap(Qt::CTRL | Qt::Key_Y);
    ASSERT_TRUE(WaitUntil([&] { return Pillars() == 1; }));
    ShowsTheGroundStorey("redone");

    // 3D shows every storey.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    Step(2);
    EXPECT_THAT(HomeShown().first, testing::Each(true));
    EXPECT_THAT(HomeShown().second, testing::Each(true));

    // Upstairs chosen in the plan, the design work shows it and nothing of room 1.
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    ShowStorey("2层");
    ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->LayerManager->EditLevel == 1; }));
    Click({1200, 680});
    ASSERT_TRUE(SwitchTo(EInputWorkType::Design));
    ASSERT_TRUE(WaitUntil([] { return !UHomeModule::Get()->LayerManager->ElementActors.empty(); }));
    Step(3);
    const QImage Upstairs = Screenshot("design-storeys-upper");
    EXPECT_THAT(HomeShown().first, testing::Each(false));
    EXPECT_THAT(HomeShown().second, testing::Each(true));
    for (const AElementActor* Thing : Furniture())
        EXPECT_TRUE(Thing->IsHidden());
    // The left end of the sofa and the floor of room 1 lie beside upstairs.
    EXPECT_LT(std::abs(Grey(Upstairs, Room(0.17, 0.6)) - Grey(Upstairs, Paper)), 8) << "no sofa";
    EXPECT_LT(std::abs(Grey(Upstairs, Room(0.5, 0.2)) - Grey(Upstairs, Paper)), 8) << "no floor of room 1";
    EXPECT_GT(std::abs(Grey(Upstairs, UpperAlone) - Grey(Upstairs, Paper)), 15) << "the floor upstairs";
}

} // namespace
