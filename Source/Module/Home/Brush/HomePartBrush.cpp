#include "Module/Home/Brush/HomePartBrush.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/Brush/RoomOperaState.h"
#include "Module/Home/Brush/WallOperaState.h"
#include "Module/Home/Brush/WidgetOperaState.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/WallCrossings.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Geometry.h"

HomePartBrush::HomePartBrush()
    : WallState(std::make_shared<FWallOperaState>(*this)),
      ArcWallState(std::make_shared<FArcWallOperaState>(*this)),
      RoomState(std::make_shared<FRoomOperaState>(*this)),
      WidgetState(std::make_shared<FWidgetOperaState>(*this))
{
}

HomePartBrush::~HomePartBrush() = default;

void HomePartBrush::Start(int Mode, int Value)
{
    const std::shared_ptr<IBrushOperaState> States[] = {WallState, ArcWallState, RoomState};
    if (Mode == 4) {
        SetState(WidgetState);
        WidgetState->SetWidgetType(static_cast<EHomeWidgetType>(Value));
    } else if (Mode >= 1 && Mode <= 3) {
        SetState(States[Mode - 1]);
        CurrentState->OnStart();
    }
}

void HomePartBrush::Reset()
{
    if (CurrentState) {
        CurrentState->OnCancel();
        // One more exchange, by which the rooms recover from a cancelled preview.
        if (const HomeLayerContent* Content = UHomeModule::GetEditContent(); Content && !Content->Walls.empty())
            Content->Walls.front()->SignChange();
    }
    SetState(nullptr);
    HideGuides();
}

void HomePartBrush::Confirm()
{
    if (CurrentState)
        CurrentState->OnConfirm();
}

void HomePartBrush::Move(const FVector2D& Point)
{
    if (UHomeModule::GetEditContent() && CurrentState)
        CurrentState->OnMove(Point);
}

void HomePartBrush::SetState(const std::shared_ptr<IBrushOperaState>& State)
{
    // The old state may set another one while it exits.
    if (const std::shared_ptr<IBrushOperaState> Old = CurrentState)
        Old->OnExit();
    CurrentState = State;
    if (State)
        State->OnEnter();
}

FVector2D HomePartBrush::GetInsideOffset() const
{
    return CurrentState ? CurrentState->GetInsideOffset() : FVector2D(0);
}

void HomePartBrush::CollectPreviewParts(WallList& Walls) const
{
    if (CurrentState)
        CurrentState->CollectPreviewParts(Walls);
}

void HomePartBrush::KeyOnOnUserTab()
{
    if (CurrentState == RoomState)
        RoomState->ToggleFocusEdge();
}

void HomePartBrush::HideGuides()
{
    if (const LineProxyPtr Guides = GuideProxy.lock()) {
        Guides->SetVisible(false);
        Guides->Reset();
    }
}

void HomePartBrush::ShowGuides(const FVector2D& Point, const PointPtr& A, const PointPtr& B)
{
    LineProxyPtr Guides = GuideProxy.lock();
    if (!Guides || !Guides->bAlive) {
        Guides = UCanvasModule::Get()->NewLineProxy(CanvasDepth::Guides);
        GuideProxy = Guides;
    }
    Guides->SetVisible(true);
    Guides->Reset();
    const FLinearColor Blue = FLinearColor::FromSrgb({.B = 255, .G = 0, .R = 0});
    for (const PointPtr& Target : {A, B})
        if (Target)
            Guides->Segments.push_back({.Start = Point, .End = Target->Location, .Color = Blue});
}

bool HomePartBrush::SetPoint(const PointPtr& RefPoint, FVector2D& Point, PointPtr& OutPoint, WallPtr& OutWall,
                             const WallPtr& RefWall, float Radius)
{
    const UHomeModule& Home = *UHomeModule::Get();
    const double Reach = Radius > 0 ? Radius : Home.NearPointLength;
    OutPoint = nullptr;
    OutWall = nullptr;
    bool bAligned = false;
    PointPtr A;
    PointPtr B;
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    for (const WallPtr& Wall : Content ? Content->Walls : WallList{}) {
        if (RefPoint && (Wall->FirstPoint == RefPoint || Wall->SecondPoint == RefPoint))
            continue;
        const FVector2D First = Wall->FirstPoint->Location;
        const FVector2D Second = Wall->SecondPoint->Location;
        if (static_cast<float>(Geometry::DistanceToSegment(Point, First, Second)) <= Reach) {
            const FWallNearestPoint Nearest = Wall->NearestPoint(Point, Reach);
            Point = Nearest.Position;
            OutPoint = Nearest.EndPoint;
            OutWall = Wall;
            break;
        }
        for (int Axis = 0; Axis < 2; ++Axis) {
            const float ToFirst = static_cast<float>(std::abs(Point[Axis] - First[Axis]));
            const float ToSecond = static_cast<float>(std::abs(Point[Axis] - Second[Axis]));
            if (std::min(ToFirst, ToSecond) > Reach)
                continue;
            const PointPtr& Target = ToSecond <= ToFirst ? Wall->SecondPoint : Wall->FirstPoint;
            Point[Axis] = Target->Location[Axis];
            (Axis == 0 ? A : B) = Target;
            bAligned = true;
        }
    }
    if (RefPoint && !(A && B)) {
        std::vector<PointPtr> Others;
        for (const WallPtr& Wall : RefPoint->GetWalls())
            Others.push_back(Wall->GetOtherPoint(*RefPoint));
        if (RefWall)
            Others.push_back(RefWall->SecondPoint == RefPoint ? RefWall->FirstPoint : RefWall->SecondPoint);
        // Within 3.5 degrees of the horizontal or the vertical through the other end.
        constexpr float Horizontal = 0.99813479f;
        constexpr float Vertical = 0.0610485077f;
        for (const PointPtr& Other : Others) {
            const float Across = static_cast<float>(std::abs(Math::SafeNormal(Other->Location - Point).x));
            if (Across >= Horizontal) {
                Point.y = Other->Location.y;
                A = Other;
                bAligned = true;
            }
            if (Across <= Vertical) {
                Point.x = Other->Location.x;
                B = Other;
                bAligned = true;
            }
        }
    }
    if (bAligned)
        ShowGuides(Point, A, B);
    else if (const LineProxyPtr Guides = GuideProxy.lock(); Guides && Guides->bVisible)
        HideGuides();
    return bAligned;
}

void HomePartBrush::SetInsidePoint(std::span<const FVector2D> Anchors, FVector2D& Point, PointPtr& OutPoint,
                                   WallPtr& OutWall)
{
    const float Reach = UHomeModule::Get()->NearPointLength;
    OutPoint = nullptr;
    OutWall = nullptr;
    // The nearest corner or side of any wall's outline; of two as near, the later wall.
    std::optional<FWallOutlineSnap> Best;
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    for (const WallPtr& Wall : Content ? Content->Walls : WallList{})
        if (const std::optional<FWallOutlineSnap> Snap = Wall->SnapToOutline(Point);
            Snap && (!Best || Snap->Distance <= Best->Distance))
            Best = Snap;
    if (Best) {
        Point = Best->Position;
        OutPoint = Best->EndPoint;
        OutWall = Best->Wall;
        return;
    }
    float Nearest = Reach;
    std::optional<FVector2D> Lined;
    for (const FVector2D& Anchor : Anchors) {
        if (std::abs(Anchor.x - Point.x) < Nearest) {
            Nearest = static_cast<float>(std::abs(Anchor.x - Point.x));
            Lined = FVector2D(Anchor.x, Point.y);
        }
        if (std::abs(Anchor.y - Point.y) < Nearest) {
            Nearest = static_cast<float>(std::abs(Anchor.y - Point.y));
            Lined = FVector2D(Point.x, Anchor.y);
        }
    }
    if (Lined)
        Point = *Lined;
}

WallList HomePartBrush::_FindCollinearWalls(const FVector2D& From, const FVector2D& To) const
{
    return WallCrossings::FindCollinearWalls(From, To);
}

void HomePartBrush::_SplitCrossWalls(const WallPtr& Wall, bool bRemoveParallel)
{
    WallCrossings::SplitAtCrossings(Wall, bRemoveParallel);
}

bool HomePartBrush::StandsInWidget(const FVector2D& From, const FVector2D& To, double HalfWidth)
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content)
        return false;
    const FVector2D Toward = Math::SafeNormal(To - From, 0);
    for (const WallPtr& Wall : Content->Walls) {
        if (Wall->bArc || Wall->bPreview)
            continue;
        const auto [OnDrawn, OnWall] = Geometry::NearestPointsOfSegments(
            {From, 0}, {To, 0}, {Wall->FirstPoint->Location, 0}, {Wall->SecondPoint->Location, 0});
        // An end let go short of a wall's axis, where its own body meets that wall's, stands in it too.
        if (glm::distance(OnDrawn, OnWall) > Wall->WallWidth->Value + HalfWidth + WallCrossings::Tolerance)
            continue;
        // How far along the wall the new one's body reaches either side of where they meet; a spot without a
        // direction yet is taken as the start of a wall square to it.
        const FVector2D Along = Wall->GetDirection();
        const bool bDirected = Toward != FVector2D(0);
        const double Across = bDirected ? std::abs(Along.x * Toward.y - Along.y * Toward.x) : 1;
        if (Across < 1e-3)
            continue;
        const double Slant = bDirected ? std::abs(glm::dot(Along, Toward)) * Wall->WallWidth->Value : 0;
        const double Reach = (Slant + HalfWidth) / Across;
        const double At = Wall->GetProjectLength(FVector2D(OnWall));
        const std::vector<FWallRange> Taken = Wall->GetOccupiedRanges(Wall->GetUsableRange(), nullptr, false);
        if (std::ranges::any_of(Taken,
                                [&](const FWallRange& Range) { return Range.x < At + Reach && Range.y > At - Reach; }))
            return true;
    }
    return false;
}

WallList HomePartBrush::_LinkWallPoints(const PointPtr& From, const PointPtr& To, const FVector2D& Direction)
{
    UHomeModule& Home = *UHomeModule::Get();
    const auto IsJoined = [](const PointPtr& At, const PointPtr& Other) {
        return std::ranges::any_of(At->GetWalls(), [&](const WallPtr& Wall) {
            return Wall->FirstPoint == Other || Wall->SecondPoint == Other;
        });
    };
    WallList Made;
    PointPtr Current = From;
    for (const WallPtr& Along : _FindCollinearWalls(From->Location, To->Location)) {
        PointPtr Near = Along->FirstPoint;
        PointPtr Far = Along->SecondPoint;
        // The end that is met first on the way; a wall a little off the line runs the same way when the dot is.
        if (glm::dot(Along->GetDirection(), Direction) < 0)
            std::swap(Near, Far);
        if (Current != Near && !IsJoined(Current, Near))
            Made.push_back(Home.NewWall(Current, Near));
        Current = Far;
    }
    if (Current != To && !IsJoined(Current, To))
        Made.push_back(Home.NewWall(Current, To));
    VisitedWalls.clear();
    return Made;
}

WallPtr HomePartBrush::_FindWallPath(const PointPtr& From, const PointPtr& To)
{
    VisitedWalls.clear();
    const FVector2D Direction = Math::SafeNormal(To->Location - From->Location);
    if (WallPtr Found = StepWallPath(From, To, Direction))
        return Found;
    return StepWallPath(To, From, -Direction);
}

WallPtr HomePartBrush::StepWallPath(const PointPtr& From, const PointPtr& Target, const FVector2D& Direction)
{
    const auto IsVisited = [&](const WallPtr& Wall) {
        return std::ranges::any_of(VisitedWalls, [&](const auto& Each) { return Each.lock() == Wall; });
    };
    PointPtr At = From;
    // Each wall is taken once, so the walk ends.
    while (At) {
        WallPtr Taken;
        for (const WallPtr& Wall : At->GetWalls()) {
            if (Wall->bArc || IsVisited(Wall))
                continue;
            VisitedWalls.push_back(Wall);
            if (HomePartWall::IsParallel(Direction, Wall->GetDirection())) {
                Taken = Wall;
                break;
            }
        }
        if (!Taken)
            return nullptr;
        if (Taken->FirstPoint == Target || Taken->SecondPoint == Target)
            return Taken;
        // Onwards in the direction of the walk.
        At = glm::dot(Taken->GetDirection(), Direction) > 0 ? Taken->SecondPoint : Taken->FirstPoint;
    }
    return nullptr;
}

namespace {

constexpr double LineReach = 99999;

// Of the two lines through the walls, each reaching far beyond its ends.
std::optional<FVector2D> CrossLines(const HomePartWall& A, const HomePartWall& B)
{
    const FVector2D DA = A.GetDirection();
    const FVector2D DB = B.GetDirection();
    const double Cross = DA.x * DB.y - DA.y * DB.x;
    if (std::abs(Cross) <= 1e-8)
        return std::nullopt;
    const FVector2D Offset = B.FirstPoint->Location - A.FirstPoint->Location;
    const double T = (Offset.x * DB.y - Offset.y * DB.x) / Cross;
    if (std::abs(T) > LineReach + A.GetChordLength())
        return std::nullopt;
    return A.FirstPoint->Location + DA * T;
}

} // namespace

PointPtr HomePartBrush::_CheckInsideNearPoint(const HomePartWall& Drawn, const PointPtr& Point) const
{
    const WallList Walls = Point->GetWalls();
    if (Walls.size() > 1) {
        const FVector2D D = Drawn.GetDirection();
        const FVector2D Start = Drawn.FirstPoint->Location - D * LineReach;
        const FVector2D End = Drawn.SecondPoint->Location + D * LineReach;
        const double Distance = Geometry::DistanceToSegment(Point->Location, Start, End);
        return Distance < UHomeModule::Get()->NearPointLength / 2 ? Point : nullptr;
    }
    if (Walls.empty()) {
        Log(ELogLevel::Error, "no walls");
        return Point;
    }
    if (const std::optional<FVector2D> Crossing = CrossLines(*Walls.front(), Drawn)) {
        Point->Location = *Crossing;
        Point->RelatedProxyChange();
    }
    return Point;
}

PointPtr HomePartBrush::_CheckInsideNearWall(const HomePartWall& Drawn, const WallPtr& Hit) const
{
    const std::optional<FVector2D> Crossing = CrossLines(Drawn, *Hit);
    if (!Crossing)
        return nullptr;
    const FVector2D K1 = Hit->FirstPoint->Location;
    const FVector2D K2 = Hit->SecondPoint->Location;
    const double T = glm::dot(*Crossing - K1, K2 - K1);
    const double LengthSquared = glm::dot(K2 - K1, K2 - K1);
    if (T < 0 || T > LengthSquared) {
        auto Point = std::make_shared<HomePartPoint>(*Crossing);
        const PointPtr& Nearer =
            glm::distance(*Crossing, K2) <= glm::distance(*Crossing, K1) ? Hit->SecondPoint : Hit->FirstPoint;
        UHomeModule::Get()->NewWall(Nearer, Point);
        return Point;
    }
    return Hit->SplitNewPoint(T / std::sqrt(LengthSquared));
}
