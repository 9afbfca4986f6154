#include "Module/Canvas/CanvasModule.h"
#include "Module/Design/DesignModule.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/Brush/RoomOperaState.h"
#include "Module/Home/Brush/WallOperaState.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"

#include <random>
#include <set>

namespace {

class APlanGameMode : public AGameModeBase {
public:
    APlanGameMode()
    {
        CreateComponent<UCanvasModule>();
        CreateComponent<UDesignModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UStackModule>();
        CreateComponent<UHomeModule>();
    }
};

// Drives the brush as the pointer would, without the script: walls keep their axes and get no outline.
class Brush : public testing::Test {
protected:
    Brush() { Home.LayerManager->InitEditLayer(); }

    void ClickAt(FVector2D Point)
    {
        Home.GetBrush().Move(Point);
        Home.ConfirmBrushPoint();
    }

    static const WallList& Walls() { return UHomeModule::GetEditContent()->Walls; }

    static double TotalLength()
    {
        double Sum = 0;
        for (const WallPtr& Wall : Walls())
            Sum += Wall->GetChordLength();
        return Sum;
    }

    WallPtr GivenWall(FVector2D From, FVector2D To)
    {
        return Home.NewWall(std::make_shared<HomePartPoint>(From), std::make_shared<HomePartPoint>(To));
    }

    // Begun entries as "+name", ended ones as "-name".
    static QStringList History()
    {
        QStringList Entries;
        for (const FStackInfo& Info : UStackModule::Get()->GetStackInfoList())
            Entries << (Info.State == ESubCommandQueuen::Begin ? "+" : "-") + Info.Name;
        return Entries;
    }

    Engine App{{.GameMode = FProjectClasses::Make<APlanGameMode>}};
    UHomeModule& Home = *UHomeModule::Get();
};

TEST_F(Brush, ClicksInFreeSpaceMakeAChainAndEachSegmentIsAnEdit)
{
    Home.SetBrush(1);
    ClickAt({0, 0});
    ClickAt({300, 0});
    ClickAt({300, 400});
    ASSERT_EQ(Walls().size(), 2U);
    EXPECT_EQ(Walls()[0]->SecondPoint, Walls()[1]->FirstPoint);
    EXPECT_THAT(History(), testing::ElementsAre("+new-wall", "-new-wall", "-new-wall"));
}

TEST_F(Brush, ASecondClickOnTheSameSpotMakesNoWall)
{
    Home.SetBrush(1);
    ClickAt({100, 100});
    ClickAt({100, 100.00001});
    EXPECT_TRUE(Walls().empty());
    ClickAt({100, 300});
    ASSERT_EQ(Walls().size(), 1U);
    EXPECT_NEAR(Walls()[0]->GetChordLength(), 200, 1e-9);
}

// Start and end on one wall: the end that lies before the cut stays on the first piece.
TEST_F(Brush, ASegmentAlongAWallFromItsMiddleBackwardsLaysNoSecondWallOverIt)
{
    GivenWall({0, 0}, {1000, 0});
    Home.SetBrush(1);
    ClickAt({600, 0});
    ClickAt({200, 0});
    EXPECT_NEAR(TotalLength(), 1000, 1e-6) << "no wall lies over another";
    EXPECT_EQ(Walls().size(), 3U);
}

TEST_F(Brush, AStraightSegmentEndingOnAWallSplitsItAndEndsTheMode)
{
    GivenWall({0, 0}, {1000, 0});
    Home.SetBrush(1);
    ClickAt({500, 400});
    ClickAt({500, 3});
    EXPECT_EQ(Home.BrushMode, 0);
    EXPECT_EQ(Walls().size(), 3U);
    EXPECT_THAT(History(), testing::ElementsAre("+new-wall", "+cannel-new-wall", "-new-wall"));
}

TEST_F(Brush, AnArcEndingOnAPointIsAnEditOfItsOwn)
{
    const WallPtr Given = GivenWall({0, 0}, {1000, 0});
    Home.SetBrush(2);
    ClickAt({0, 500});
    ClickAt({2, 2});
    EXPECT_EQ(Home.BrushMode, 0);
    ASSERT_EQ(Walls().size(), 2U);
    EXPECT_TRUE(Walls()[1]->bArc);
    EXPECT_EQ(Walls()[1]->SecondPoint, Given->FirstPoint);
    ASSERT_FALSE(History().isEmpty());
    EXPECT_EQ(History().back(), "-new-wall") << "the step is committed at the next frame";
}

// A wall half a degree off an existing one continues it instead of lying over it.
TEST_F(Brush, ContinuingAWallSlightlyOffItsLineFillsOnlyTheGap)
{
    GivenWall({0, 0}, {1000, 0});
    Home.SetBrush(1);
    ClickAt({0, 0});
    const double Off = std::tan(0.5 * std::numbers::pi / 180) * 1500;
    ClickAt({1500, Off});
    EXPECT_NEAR(TotalLength(), 1000 + std::hypot(500, Off), 1) << Walls().size() << " walls";
}

TEST_F(Brush, TheRoomBrushIgnoresASecondClickOnALineThroughTheFirstCorner)
{
    Home.SetBrush(3);
    ClickAt({0, 0});
    for (const FVector2D& Flat : {FVector2D(0, 0), FVector2D(400, 0), FVector2D(0, 300)}) {
        ClickAt(Flat);
        EXPECT_TRUE(Walls().empty()) << Flat.x << ", " << Flat.y;
    }
    ClickAt({400, 300});
    EXPECT_EQ(Walls().size(), 4U);
    EXPECT_THAT(History(), testing::ElementsAre("+begin-new-room", "-new-room"));
    EXPECT_EQ(Home.BrushMode, 3) << "the next click starts another room";
}

TEST_F(Brush, ARoomCornerOnAWallSplitsItAndASideAlongItIsReused)
{
    GivenWall({0, 0}, {1000, 0});
    Home.SetBrush(3);
    ClickAt({200, 0});
    ClickAt({600, 300});
    // The side along the wall reuses it: the wall is cut twice, and three new sides are made.
    EXPECT_EQ(Walls().size(), 6U);
    EXPECT_NEAR(TotalLength(), 1000 + 300 + 400 + 300, 1e-6);
}

TEST_F(Brush, ANewStoreyOrAnUndoInTheMiddleOfAWallStartsTheSameModeAfresh)
{
    Home.SetBrush(1);
    ClickAt({0, 0});
    ClickAt({300, 0});
    const PointPtr Joint = Walls()[0]->SecondPoint;
    Home.LayerManager->InitEditLayer();
    EXPECT_EQ(Home.BrushMode, 1);
    EXPECT_FALSE(Home.GetBrush().WallState->PreviewWall);
    EXPECT_FALSE(Home.GetBrush().WallState->StartPoint) << "the old point is no longer in the plan";
    ClickAt({0, 0});
    ClickAt({0, 200});
    ASSERT_EQ(Walls().size(), 1U);
    EXPECT_NE(Walls()[0]->FirstPoint, Joint);
}

TEST_F(Brush, WallsMeetingAtLessThanTenDegreesAreRefused)
{
    const WallPtr Base = GivenWall({0, 0}, {1000, 0});
    const WallPtr Other = Home.NewWall(Base->FirstPoint, std::make_shared<HomePartPoint>(FVector2D(0, 1000)));
    for (const auto& [Degrees, bRefused] : {std::pair{9.9, true}, {10.1, false}, {45.0, false}}) {
        const double Radians = Degrees * std::numbers::pi / 180;
        const FVector2D To = 1000.0 * FVector2D(std::cos(Radians), std::sin(Radians));
        EXPECT_EQ(Home._CheckSetError({{Other->SecondPoint, To}}), bRefused) << Degrees;
    }
    GivenWall({500, -500}, {500, -100});
    EXPECT_TRUE(Home._CheckSetError({{Other->SecondPoint, FVector2D(1000, -600)}})) << "a wall across another";
}

TEST_F(Brush, DeletingAPointTakesItsWallsAndIsOneEdit)
{
    const WallPtr Base = GivenWall({0, 0}, {1000, 0});
    Home.NewWall(Base->SecondPoint, std::make_shared<HomePartPoint>(FVector2D(1000, 800)));
    GivenWall({0, 500}, {0, 900});
    Home.SelectList = {Base->SecondPoint};
    Home.ToggleDelete();
    EXPECT_EQ(Walls().size(), 1U);
    EXPECT_TRUE(Home.SelectList.empty());
    EXPECT_THAT(History(), testing::ElementsAre("+delete-element", "-delete-element"));
}

} // namespace

namespace {

TEST_F(Brush, ANewLayerForgetsWhatWasHoveredSelectedAndDragged)
{
    const WallPtr Wall = GivenWall({0, 0}, {500, 0});
    Home.HoverPart = Wall;
    Home.SelectList = {Wall};
    Home.bPartDragging = true;
    Home.DragSnapPoint = Wall->FirstPoint;
    Home.LayerManager->InitEditLayer();
    EXPECT_FALSE(Home.HoverPart);
    EXPECT_TRUE(Home.SelectList.empty());
    EXPECT_FALSE(Home.bPartDragging);
    EXPECT_FALSE(Home.DragSnapPoint);
}

TEST_F(Brush, LeavingThePlanEndsTheDrawingAndItsPreview)
{
    UInputModule::Get()->SetNowWork(EInputWorkType::Home, std::make_shared<InputWork>());
    Home.SetBrush(1);
    ClickAt({0, 0});
    ClickAt({200, 0});
    ASSERT_TRUE(Home.GetBrush().WallState->PreviewWall);
    UInputModule::Get()->SetNowWork(EInputWorkType::Scene, std::make_shared<InputWork>());
    EXPECT_EQ(Home.BrushMode, 0);
    EXPECT_FALSE(Home.GetBrush().GetCurrentState());
    EXPECT_FALSE(Home.GetBrush().WallState->PreviewWall);
}

// The end of drawing is announced before the brush is reset, so that a view that hears of it can hand over to another
// mode: the right button then starts that mode rather than reset the brush.
TEST_F(Brush, AModeSetWhileTheEndOfDrawingIsAnnouncedIsStarted)
{
    int HandOvers = 0;
    // The listener ends with the test: the plan announces the end of drawing again as the engine closes, after the
    // count is gone.
    const auto Listening = std::make_shared<char>();
    Home.OnBrushChange.Add(Listening, [&] {
        if (Home.BrushMode == 0 && HandOvers == 0) {
            ++HandOvers;
            Home.BrushMode = 3;
        }
    });
    Home.SetBrush(1);
    ClickAt({0, 0});
    ClickAt({300, 0});
    Home.EndDrawing();
    EXPECT_EQ(HandOvers, 1);
    EXPECT_EQ(Home.BrushMode, 3);
    EXPECT_EQ(Home.GetBrush().GetCurrentState(), Home.GetBrush().RoomState);
    EXPECT_FALSE(Home.GetBrush().WallState->PreviewWall) << "the wall being drawn was let go";
    EXPECT_EQ(Walls().size(), 1U);
}

TEST_F(Brush, TheDesignWorkIsOneToSwitchToAndThePlanHearsOfIt)
{
    UInputModule::Get()->SetNowWork(EInputWorkType::Home, std::make_shared<InputWork>());
    Home.SetBrush(3);
    ClickAt({0, 0});
    UDesignModule::Get()->ActivateWork();
    EXPECT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Design);
    EXPECT_EQ(Home.BrushMode, 0) << "leaving the plan ends its drawing";
}

} // namespace

namespace {

// Every wall is in the layer once, joins two different points that list it, and has a finite length.
::testing::AssertionResult IsConsistent(const HomeLayerContent& Content)
{
    std::set<const HomePartWall*> InLayer;
    for (const WallPtr& Wall : Content.Walls)
        if (!InLayer.insert(Wall.get()).second)
            return ::testing::AssertionFailure() << "a wall is twice in the layer";
    for (const WallPtr& Wall : Content.Walls) {
        if (Wall->FirstPoint == Wall->SecondPoint)
            return ::testing::AssertionFailure() << "a wall runs from a point to itself";
        if (!Math::IsFinite(Wall->FirstPoint->Location) || !Math::IsFinite(Wall->SecondPoint->Location))
            return ::testing::AssertionFailure() << "a point is not finite";
        if (Wall->GetChordLength() <= 1e-4)
            return ::testing::AssertionFailure() << "a wall without length";
        for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint}) {
            if (!End->HasWall(*Wall))
                return ::testing::AssertionFailure() << "a point does not know its wall";
            for (const WallPtr& Other : End->GetWalls())
                if (!InLayer.contains(Other.get()))
                    return ::testing::AssertionFailure() << "a point knows a wall that is gone";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Brush, HundredsOfRandomEditsKeepTheGraphWhole)
{
    std::mt19937 Random(20261228);
    std::uniform_real_distribution<double> Coordinate(0, 1500);
    // Near the walls that are there, so that edits meet them.
    const auto SomewhereNear = [&]() -> FVector2D {
        const WallList& Now = Walls();
        if (Now.empty() || Random() % 3 == 0)
            return {Coordinate(Random), Coordinate(Random)};
        const WallPtr& Wall = Now[Random() % Now.size()];
        const double Along = std::uniform_real_distribution<double>(-0.2, 1.2)(Random);
        const FVector2D Jitter(std::uniform_real_distribution<double>(-15, 15)(Random),
                               std::uniform_real_distribution<double>(-15, 15)(Random));
        return Wall->FirstPoint->Location + (Wall->SecondPoint->Location - Wall->FirstPoint->Location) * Along + Jitter;
    };
    for (int Step = 0; Step < 300; ++Step) {
        switch (Random() % 5) {
        case 0:
        case 1:
            Home.SetBrush(1 + static_cast<int>(Random() % 2) * 2);
            ClickAt(SomewhereNear());
            ClickAt(SomewhereNear());
            if (Random() % 2)
                ClickAt(SomewhereNear());
            Home.SetBrush(0);
            break;
        case 2:
            Home.SetBrush(2);
            ClickAt(SomewhereNear());
            ClickAt(SomewhereNear());
            Home.SetBrush(0);
            break;
        case 3:
            if (!Walls().empty()) {
                const WallPtr Wall = Walls()[Random() % Walls().size()];
                Home.SelectList = {Random() % 2 ? PartPtr(Wall) : PartPtr(Wall->FirstPoint)};
                Home.ToggleDelete();
            }
            break;
        default:
            if (!Walls().empty()) {
                const WallPtr Wall = Walls()[Random() % Walls().size()];
                if (!Wall->bArc)
                    Wall->SplitNewPointAndWall(Wall->GetChordLength() *
                                               std::uniform_real_distribution(0.1, 0.9)(Random));
            }
        }
        ASSERT_TRUE(IsConsistent(*UHomeModule::GetEditContent())) << "after step " << Step;
    }
}

} // namespace
