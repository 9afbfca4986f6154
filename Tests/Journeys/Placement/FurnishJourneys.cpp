#include "../Interface/InterfaceJourney.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Scene/PutIconView.h"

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

    void OpenLibraryClass(const QString& Class)
    {
        if (!UBaseMainView::Get()->IsPageShow(EViewPageType::Library))
            Click(FindNamed("MainLibrary"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("Sub:" + Class) && !Library().IsLoading(); }));
        const int Before = Library().GetShownReplies();
        Click(FindNamed("Sub:" + Class));
        ASSERT_TRUE(WaitUntil([&] { return Library().GetShownReplies() > Before && !Library().IsLoading(); }));
        Step(2);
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
        OpenLibraryClass(Class);
        auto* Tile = Find<ULibraryContentView>();
        ASSERT_TRUE(Tile);
        Click(Tile);
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        // Over the panel the picture follows the pointer, and nothing can be placed there.
        MoveTo(CentreOf(Tile) + QPoint(30, 0));
        EXPECT_TRUE(IsIconShown());
        EXPECT_FALSE(IsPreviewShown());
        if (USceneModule::Get()->IsPutWaiting())
            EXPECT_TRUE(Icon().IsLoadingShown());
        else
            EXPECT_EQ(Icon().GetBorderColor(), FLinearColor::FromSrgb({255, 0, 0, 255}));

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

    // A point of the floor of the first room, as fractions of its plan.
    QPoint OnFloor(double AlongX, double AlongY) const
    {
        return OnScreen({glm::mix(FlatMin, FlatMax, FVector2D(AlongX, AlongY)), 0});
    }

    FVector2D FlatMin{0};
    FVector2D FlatMax{0};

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

TEST_F(Furnish, ALibraryModelIsPlacedWithItsPictureBesideThePointerUntilItsPreviewStands)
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
    AMainCharacter::Get()->InitSceneCamera({Centre.x, Min.y - 250, 750}, {0, 1, -1.1}, 75);
    Step(3);
    Screenshot("furnish-3d-empty");

    PlaceFromLibrary("沙发", OnFloor(0.3, 0.5));
    Screenshot("furnish-sofa");
}

} // namespace
