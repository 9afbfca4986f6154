#include "Module/Home/Parts/WallCrossings.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Platform/Core/Box.h"

using WallCrossings::Tolerance;

namespace {

struct FCrossing {
    WallPtr Wall;
    FVector2D Position;
};

struct FTouch {
    PointPtr Point;
    double Distance;
};

bool IsInPlan(const HomePartWall& Wall)
{
    return Wall.FirstPoint->HasWall(Wall);
}

FBox2D BoundsOf(const Geometry::Segment2D& Segment)
{
    return FBox2D::Around(std::array{Segment.Start, Segment.End});
}

// The point of B that is nearest to A, if it lies within reach.
std::optional<FVector2D> FindContact(const Geometry::Segment2D& A, const Geometry::Segment2D& B, double Reach)
{
    if (!BoundsOf(A).ExpandBy(Reach).Intersects(BoundsOf(B)))
        return std::nullopt;
    const auto [OnA, OnB] = Geometry::NearestPointsOfSegments({A.Start, 0}, {A.End, 0}, {B.Start, 0}, {B.End, 0});
    return glm::distance(OnA, OnB) <= Reach ? std::optional(FVector2D(OnB)) : std::nullopt;
}

// In their order along the wall.
std::vector<FCrossing> FindCrossings(const HomePartWall& Wall)
{
    std::vector<FCrossing> Crossings;
    if (const HomeLayerContent* Content = UHomeModule::GetEditContent())
        for (const WallPtr& Other : Content->Walls)
            if (!Other->bArc && !Other->IsAdjacent(Wall))
                if (const std::optional<FVector2D> Contact = FindContact(Wall.GetChord(), Other->GetChord(), Tolerance))
                    Crossings.push_back({Other, *Contact});
    std::ranges::stable_sort(Crossings, {},
                             [&](const FCrossing& Each) { return Wall.GetProjectLength(Each.Position); });
    return Crossings;
}

// Gives the piece of the wall that lies beyond the crossing.
WallPtr JoinAt(const WallPtr& Wall, const FCrossing& Crossing)
{
    const FWallNearestPoint OnWall = Wall->NearestPoint(Crossing.Position, Tolerance);
    const auto [Joint, Ahead] =
        OnWall.EndPoint ? FWallSplit{OnWall.EndPoint, Wall} : Wall->SplitNewPointAndWall(OnWall.Distance);
    Joint->Location = Crossing.Position;
    Joint->RelatedProxyChange();
    if (const PointPtr End = Crossing.Wall->NearestPoint(Crossing.Position, Tolerance).EndPoint) {
        Joint->MoveWallsTo(End);
        End->RelatedProxyChange();
    } else {
        Crossing.Wall->CutAt(Joint);
    }
    return Ahead;
}

bool LiesOn(const HomePartPoint& Point, const HomePartWall& Wall)
{
    return Geometry::DistanceToSegment(Point.Location, Wall.FirstPoint->Location, Wall.SecondPoint->Location) <=
           Tolerance;
}

bool IsAt(const HomePartPoint& A, const HomePartPoint& B)
{
    return glm::distance(A.Location, B.Location) <= Tolerance;
}

// Other has one end on the wall and sticks out at the other: it keeps only what sticks out.
void TrimOverhang(const HomePartWall& Wall, const WallPtr& Other, bool bFirstEndOnWall)
{
    const PointPtr Outer = bFirstEndOnWall ? Other->SecondPoint : Other->FirstPoint;
    const bool bOutBeforeFirst = Wall.GetProjectLength(Outer->Location) < Wall.GetChordLength() / 2;
    const PointPtr Cut = bOutBeforeFirst ? Wall.FirstPoint : Wall.SecondPoint;
    const double Distance = Other->GetProjectLength(Cut->Location);
    if (Distance <= Tolerance || Distance >= Other->GetChordLength() - Tolerance)
        return;
    const WallPtr Rest = Other->CutAt(Cut);
    (bFirstEndOnWall ? Other : Rest)->Remove();
}

// Removes what lies over the wall, and gives the ends that lay on it, the farthest first.
std::vector<FTouch> TrimOverlaps(const HomePartWall& Wall)
{
    std::vector<FTouch> Touches;
    const auto NoteTouch = [&](const PointPtr& End) {
        const bool bOnWall = LiesOn(*End, Wall);
        if (bOnWall && std::ranges::find(Touches, End, &FTouch::Point) == Touches.end())
            Touches.push_back({End, Wall.GetProjectLength(End->Location)});
        return bOnWall;
    };
    for (const WallPtr& Other :
         WallCrossings::FindCollinearWalls(Wall.FirstPoint->Location, Wall.SecondPoint->Location)) {
        if (Other.get() == &Wall || !IsInPlan(*Other))
            continue;
        const bool bFirstOnWall = NoteTouch(Other->FirstPoint);
        const bool bSecondOnWall = NoteTouch(Other->SecondPoint);
        if (!Wall.GetOverlapRange(*Other))
            continue;
        if (bFirstOnWall && bSecondOnWall)
            Other->Remove();
        else if (bFirstOnWall || bSecondOnWall)
            TrimOverhang(Wall, Other, bFirstOnWall);
    }
    std::ranges::stable_sort(Touches, std::greater(), &FTouch::Distance);
    return Touches;
}

} // namespace

void WallCrossings::SplitAtCrossings(const WallPtr& Wall, bool bRemoveParallel)
{
    WallPtr Ahead = Wall;
    const FVector2D Direction = Ahead->GetDirection();
    for (const FCrossing& Crossing : FindCrossings(*Ahead)) {
        if (!IsInPlan(*Crossing.Wall) || !IsInPlan(*Ahead))
            continue;
        if (bRemoveParallel && HomePartWall::IsParallel(Direction, Crossing.Wall->GetDirection()))
            Crossing.Wall->Remove();
        else
            Ahead = JoinAt(Ahead, Crossing);
    }
}

WallList WallCrossings::FindCollinearWalls(const FVector2D& From, const FVector2D& To)
{
    constexpr double Reach = 2e-5;
    const Geometry::Segment2D Segment{From, To};
    const FVector2D Direction = Segment.GetDirection();
    WallList Found;
    if (const HomeLayerContent* Content = UHomeModule::GetEditContent())
        for (const WallPtr& Wall : Content->Walls)
            if (!Wall->bArc && HomePartWall::IsParallel(Direction, Wall->GetDirection()) &&
                FindContact(Segment, Wall->GetChord(), Reach))
                Found.push_back(Wall);
    std::ranges::stable_sort(Found, {}, [&](const WallPtr& Wall) {
        return std::min(glm::dot(Direction, Wall->FirstPoint->Location),
                        glm::dot(Direction, Wall->SecondPoint->Location));
    });
    return Found;
}

bool HomePartWall::ResolveOverlaps(bool bSkipEmptyPoints)
{
    const WallPtr Self = GetWall();
    const std::vector<FTouch> Touches = TrimOverlaps(*this);
    bool bHasSplit = false;
    for (const auto& [Point, Distance] : Touches) {
        if (GetPointEnd(*Point) != 0 || (bSkipEmptyPoints && Point->Walls.empty()))
            continue;
        if (IsAt(*Point, *FirstPoint) || IsAt(*Point, *SecondPoint)) {
            const PointPtr End = IsAt(*Point, *FirstPoint) ? FirstPoint : SecondPoint;
            Point->MoveWallsTo(End, {Self});
            End->RelatedProxyChange();
        } else if (SplitByPoint(Point)) {
            bHasSplit = true;
        }
    }
    if (bHasSplit)
        WallCrossings::SplitAtCrossings(Self, false);
    // Its outline is the script's to renew, so the wall stays flagged for the next exchange.
    const bool bWasDirty = bDirty;
    UpdateProxy();
    bDirty = bWasDirty;
    return !Touches.empty();
}
