#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Home/Parts/WallCrossings.h"
#include "PlanFixture.h"

#include <random>

namespace {

// Thousands of seeded edits of the wall graph with widgets on it, each followed by the script's part: new outlines.
class PlanEditFuzz : public PlanModel {
protected:
    std::mt19937 Random{20261228};

    double Uniform(double Low, double High) { return std::uniform_real_distribution(Low, High)(Random); }
    int Pick(std::size_t Count) { return std::uniform_int_distribution<int>(0, static_cast<int>(Count) - 1)(Random); }
    FVector2D Somewhere() { return {std::round(Uniform(0, 1000)), std::round(Uniform(0, 800))}; }

    WallPtr AnyWall() { return Content().Walls.empty() ? nullptr : Content().Walls[Pick(Content().Walls.size())]; }

    void DrawWall()
    {
        const FVector2D From = Somewhere();
        const double Turn = Uniform(0, 2 * Math::Pi);
        const FVector2D To = glm::round(From + FVector2D(std::cos(Turn), std::sin(Turn)) * Uniform(60, 300));
        const WallPtr Wall = GivenWall(From, To);
        WallCrossings::SplitAtCrossings(Wall, false);
        if (Wall->FirstPoint->HasWall(*Wall))
            Wall->ResolveOverlaps(false);
    }

    void MovePoint()
    {
        const WallPtr Wall = AnyWall();
        if (!Wall)
            return;
        const PointPtr Point = Pick(2) ? Wall->FirstPoint : Wall->SecondPoint;
        Point->Location += FVector2D(Uniform(-60, 60), Uniform(-60, 60));
        Point->RelatedProxyChange();
    }

    void Split()
    {
        if (const WallPtr Wall = AnyWall(); Wall && Wall->GetChordLength() > 20)
            Wall->SplitNewPointAndWall(Uniform(-30, Wall->GetChordLength() + 30));
    }

    void PlaceWidget()
    {
        const WallPtr Wall = AnyWall();
        if (!Wall)
            return;
        const FVector2D Near = Wall->GetPointAtLength(Uniform(0, Wall->GetChordLength())) + FVector2D(3, 3);
        const EHomeWidgetType Types[] = {EHomeWidgetType::Door, EHomeWidgetType::Window, EHomeWidgetType::LHole,
                                         EHomeWidgetType::UTable};
        const EHomeWidgetType Type = Types[Pick(std::size(Types))];
        const WidgetPtr Brush = UHomeModule::NewWidgetPart(Type, true);
        // As the editor's brush starts.
        if (const auto InWall = Brush->GetWidgetWall()) {
            InWall->HalfLength = Home.GetDefaultWidgetHalfLength(Type);
            InWall->Length->SetValue(InWall->HalfLength);
        }
        Brush->DragMove(Type == EHomeWidgetType::LHole ? Wall->FirstPoint->Location + FVector2D(5, 5) : Near);
        if (Brush->bError)
            return;
        const WidgetPtr Placed = UHomeModule::NewWidgetPart(Type, false);
        Placed->ApplyBrushValue(Brush);
        ++PlacedCount;
    }

    int PlacedCount = 0;

    // The script's answer: a square-ended outline for every changed wall.
    void Answer()
    {
        for (const WallPtr& Wall : WallList(Content().Walls))
            if (Wall->bDirty) {
                GiveOutline(*Wall, Wall->WallWidth->Value, Wall->WallWidth->Value);
                Wall->UpdateProxy();
            }
        for (const WidgetPtr& Widget : Home.GetLayerWidgets())
            Widget->UpdateProxy();
    }

    void ExpectConsistent(int Step)
    {
        const auto InLayer = [&](const WallPtr& Wall) {
            return std::ranges::find(Content().Walls, Wall) != Content().Walls.end();
        };
        for (const WallPtr& Wall : Content().Walls) {
            ASSERT_TRUE(Wall->FirstPoint->HasWall(*Wall) && Wall->SecondPoint->HasWall(*Wall)) << Step;
            ASSERT_NE(Wall->FirstPoint, Wall->SecondPoint) << Step;
            ASSERT_TRUE(std::isfinite(Wall->GetChordLength())) << Step;
            for (const WallPtr& Other : Wall->FirstPoint->GetWalls())
                ASSERT_TRUE(InLayer(Other)) << Step << ": a point lists a wall that is gone";
            for (const auto& Widget : Wall->Widgets) {
                ASSERT_EQ(Widget->HostWall.lock(), Wall) << Step;
                ASSERT_TRUE(std::isfinite(Widget->Position)) << Step;
                ASSERT_GT(Widget->HalfLength, 0) << Step;
            }
            if (Wall->WallUWidget)
                ASSERT_EQ(Wall->WallUWidget->OwnWall.lock(), Wall) << Step;
            for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint})
                if (const auto Corner = End->CornerWidget) {
                    ASSERT_EQ(Corner->CornerPoint.lock(), End) << Step;
                    ASSERT_TRUE(InLayer(Corner->LeftSideWall.lock()) && InLayer(Corner->RightSideWall.lock()))
                        << Step << ": a corner widget stands on a wall that is gone";
                }
        }
        // The widgets of a wall never overlap by more than rounding, once the wall has fitted them.
        for (const WallPtr& Wall : Content().Walls)
            for (std::size_t Index = 1; Index < Wall->Widgets.size(); ++Index) {
                const auto& Before = *Wall->Widgets[Index - 1];
                const auto& After = *Wall->Widgets[Index];
                EXPECT_LE(Before.Position + Before.HalfLength, After.Position - After.HalfLength + 0.01) << Step;
            }
    }
};

TEST_F(PlanEditFuzz, ThousandsOfEditsLeaveAConsistentGraph)
{
    for (int Step = 0; Step < 2000; ++Step) {
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            DrawWall();
            break;
        case 3:
        case 4:
            MovePoint();
            break;
        case 5:
            Split();
            break;
        case 6:
        case 7:
            PlaceWidget();
            break;
        case 8:
            if (const WallPtr Wall = AnyWall(); Wall && Content().Walls.size() > 20)
                Wall->Remove();
            // The plan is kept to the size of a home.
            while (Content().Walls.size() > 120)
                AnyWall()->Remove();
            break;
        default:
            if (const WallPtr Wall = AnyWall())
                Wall->WallWidth->SetValue(static_cast<float>(Uniform(5, 20)));
            break;
        }
        Answer();
        ExpectConsistent(Step);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(PlacedCount, 100) << "the run placed widgets of every kind";
    for (const WallPtr& Wall : WallList(Content().Walls))
        Wall->Remove();
    EXPECT_TRUE(Home.GetLayerWidgets().empty());
}

} // namespace
