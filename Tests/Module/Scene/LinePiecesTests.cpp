#include "Module/Scene/SceneElementWorkLine.h"
#include "Tests/Support/Printers.h"

namespace {

using LinePieces::SplitBoundary;

// A room of 400 by 300, its walls in order from the origin.
std::vector<FResourceCurve> Room()
{
    const FVector Corners[] = {{0, 0, 0}, {400, 0, 0}, {400, 300, 0}, {0, 300, 0}};
    std::vector<FResourceCurve> Curves;
    Curves.reserve(std::size(Corners));
    for (int Index = 0; Index < 4; ++Index)
        Curves.push_back({Corners[Index], Corners[(Index + 1) % 4], false, 0, {}});
    return Curves;
}

FHomeRoomHoleCache Opening(FVector2D From, FVector2D To, float MinZ)
{
    return {1, MinZ, MinZ + 200, {FVector(From, MinZ), FVector(To, MinZ), false, 0, {}}};
}

double LengthOf(const std::vector<FResourceCurve>& Run)
{
    double Length = 0;
    for (const FResourceCurve& Curve : Run)
        Length += glm::distance(FVector2D(Curve.Start), FVector2D(Curve.End));
    return Length;
}

bool IsContinuous(const std::vector<FResourceCurve>& Run)
{
    for (std::size_t Index = 1; Index < Run.size(); ++Index)
        if (glm::distance(FVector2D(Run[Index - 1].End), FVector2D(Run[Index].Start)) > 1e-6)
            return false;
    return true;
}

TEST(LinePieces, OpeningsThatReachTheMouldingBreakItAndNothingElseDoes)
{
    const struct {
        const char* Case;
        std::vector<FHomeRoomHoleCache> Holes;
        std::size_t Runs;
        double Length;
    } Cases[] = {
        {"a door in the middle of a wall", {Opening({100, 0}, {190, 0}, 0)}, 1, 1400 - 90},
        {"a door drawn backwards", {Opening({190, 0}, {100, 0}, 0)}, 1, 1400 - 90},
        {"a window above the skirting's top", {Opening({100, 0}, {190, 0}, 90)}, 1, 1400},
        {"a door 6 away from the wall's line", {Opening({100, 6}, {190, 6}, 0)}, 1, 1400},
        {"a door 4 away from the wall's line", {Opening({100, 4}, {190, 4}, 0)}, 1, 1400 - 90},
        {"two doors on two walls", {Opening({100, 0}, {190, 0}, 0), Opening({400, 100}, {400, 180}, 0)}, 2, 1400 - 170},
        {"two doors on one wall", {Opening({300, 0}, {350, 0}, 0), Opening({100, 0}, {190, 0}, 0)}, 2, 1400 - 140},
        {"a door from a later wall's start",
         {Opening({100, 0}, {190, 0}, 0), Opening({400, 0}, {400, 90}, 0)},
         2,
         1400 - 180},
        {"a door up to the corner", {Opening({310, 0}, {400, 0}, 0)}, 1, 1400 - 90},
    };
    for (const auto& Case : Cases) {
        const auto Runs = SplitBoundary(Room(), Case.Holes, 0, 10);
        EXPECT_EQ(Runs.size(), Case.Runs) << Case.Case;
        double Total = 0;
        for (const auto& Run : Runs) {
            Total += LengthOf(Run);
            EXPECT_TRUE(IsContinuous(Run)) << Case.Case << ": one run never crosses an opening";
            for (const FResourceCurve& Curve : Run)
                EXPECT_GT(glm::distance(Curve.Start, Curve.End), 1e-3) << Case.Case << ": no curve of no length";
        }
        EXPECT_NEAR(Total, Case.Length, 1e-6) << Case.Case;
    }
}

TEST(LinePieces, ARunBrokenOnceGoesRoundTheCornerWhereTheRoomStarts)
{
    const auto Runs = SplitBoundary(Room(), {Opening({100, 300}, {200, 300}, 0)}, 0, 10);
    ASSERT_EQ(Runs.size(), 1U);
    EXPECT_THAT(FVector2D(Runs[0].front().Start), IsNear(FVector2D(100, 300)));
    EXPECT_THAT(FVector2D(Runs[0].back().End), IsNear(FVector2D(200, 300)));
    EXPECT_EQ(Runs[0].size(), 5U) << "the door's wall in two halves, and the three others whole";
}

TEST(LinePieces, RoomsContainTheirWallFacesAndBoundariesTakeOneWinding)
{
    FHomeRoomCache Square{.CurveList = Room()};
    EXPECT_TRUE(LinePieces::RoomContainsPoint(Square, {200, 150, 0}));
    EXPECT_TRUE(LinePieces::RoomContainsPoint(Square, {400, 150, 0})) << "a hit on a wall's face";
    EXPECT_TRUE(LinePieces::RoomContainsPoint(Square, {405, 150, 0})) << "pulled in by 10";
    EXPECT_FALSE(LinePieces::RoomContainsPoint(Square, {420, 150, 0}));
    EXPECT_FALSE(LinePieces::RoomContainsPoint(FHomeRoomCache{}, {0, 0, 0}));

    std::vector<FResourceCurve> Backwards = Room();
    LinePieces::NormaliseOrientation(Backwards);
    std::vector<FResourceCurve> Twice = Backwards;
    LinePieces::NormaliseOrientation(Twice);
    for (std::size_t Index = 0; Index < Twice.size(); ++Index)
        EXPECT_EQ(Twice[Index].Start, Backwards[Index].Start) << "normalising twice is harmless";
    EXPECT_EQ(SplitBoundary(Backwards, {Opening({100, 0}, {190, 0}, 0)}, 0, 10).size(), 1U);
}

TEST(LinePieces, OpeningsAreOrderedByTheirNearSideThenTheirFarSide)
{
    const LinePieces::FInterval A{.NearDistance = 1, .FarDistance = 5};
    const LinePieces::FInterval B{.NearDistance = 2, .FarDistance = 3};
    const LinePieces::FInterval C{.NearDistance = 1, .FarDistance = 4};
    EXPECT_TRUE(LinePieces::IntervalBefore(A, B));
    EXPECT_FALSE(LinePieces::IntervalBefore(B, A)) << "never both ways round";
    EXPECT_TRUE(LinePieces::IntervalBefore(C, A));
    EXPECT_FALSE(LinePieces::IntervalBefore(A, A));
}

} // namespace
