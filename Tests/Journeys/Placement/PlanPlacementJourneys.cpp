#include "FurnishJourney.h"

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
};

TEST_F(PlanPlacement, ASofaFromTheLibraryLandsInThePlanWhereThePointerIsOnTheStoreysFloorAndStandsIn3D)
{
    OneRoomInPlan();
    Click({1100, 600}, Qt::RightButton);
    // Upstairs, where the floor lies above the ground by the storey below and the gap.
    Click(FindNamed("HomeLayer"));
    ASSERT_TRUE(WaitUntil([this] { return FindNamed("HomeLayerAdd") != nullptr; }));
    Click(FindNamed("HomeLayerAdd"));
    ASSERT_TRUE(WaitUntil([] { return UHomeModule::Get()->LayerManager->EditLevel == 1; }));
    Click({1100, 650});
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
