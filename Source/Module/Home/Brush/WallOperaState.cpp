#include "Module/Home/Brush/WallOperaState.h"

#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Log/Log.h"

namespace {

const QString NewWallEdit = "new-wall";
// In cm: a wall traced on its inner face lies this far beside the traced line.
constexpr double InsideOffset = 12;
// Two ends this near in x and in y are one point.
constexpr double SamePoint = 1e-4;

bool IsSameSpot(const FVector2D& A, const FVector2D& B)
{
    return std::abs(A.x - B.x) <= SamePoint && std::abs(A.y - B.y) <= SamePoint;
}

void Refresh(const PointPtr& Point)
{
    if (Point)
        Point->RelatedProxyChange();
}

void Redraw(const PartPtr& Part)
{
    if (Part) {
        Part->SignChange();
        Part->UpdateProxy();
    }
}

} // namespace

void FWallOperaState::OnStart()
{
    PreviewPoint = std::make_shared<HomePartPoint>(FVector2D(0), true);
}

void FWallOperaState::OnMove(const FVector2D& Point)
{
    if (!PreviewPoint || (PreviewWall && Math::IsNearlyEqual(PreviewWall->SecondPoint->Location, Point, 1e-6)))
        return;
    if (UHomeModule::Get()->bInsideDraw)
        return MoveInside(Point);
    FVector2D Snapped = Point;
    if (PreviewWall)
        Brush.SetPoint(PreviewWall->SecondPoint, Snapped, EndPoint, EndWall, PreviewWall);
    else
        Brush.SetPoint(nullptr, Snapped, StartPoint, StartWall);
    PreviewPoint->Location = Snapped;
    PreviewPoint->RelatedProxyChange();
    PreviewPoint->SignChange();
    if (PreviewWall) {
        PreviewWall->bError = CoversWidget(PreviewWall->FirstPoint->Location, Snapped);
        PreviewWall->RefreshState();
        PreviewWall->SignChange();
    }
    Redraw(PreviewPoint);
    Redraw(PreviewWall);
    Refresh(StartPoint);
    Refresh(EndPoint);
}

void FWallOperaState::MoveInside(const FVector2D& Point)
{
    FVector2D Snapped = Point;
    if (PreviewWall) {
        const FVector2D Anchors[] = {InsideAnchor};
        Brush.SetInsidePoint(Anchors, Snapped, EndPoint, EndWall);
        const FVector2D D = Math::SafeNormal(Snapped - InsideAnchor);
        const FVector2D Offset = InsideOffset * FVector2D(D.y, -D.x);
        PreviewWall->FirstPoint->Location = InsideAnchor + Offset;
        PreviewWall->SecondPoint->Location = Snapped + Offset;
        PreviewPoint->Location = Snapped + Offset;
        PreviewWall->FirstPoint->RelatedProxyChange();
        PreviewWall->SecondPoint->RelatedProxyChange();
        PreviewWall->bError = CoversWidget(PreviewWall->FirstPoint->Location, PreviewWall->SecondPoint->Location);
        PreviewWall->RefreshState();
        PreviewWall->SignChange();
        Redraw(PreviewWall->FirstPoint);
        Redraw(PreviewWall);
    } else {
        Brush.SetInsidePoint({}, Snapped, StartPoint, StartWall);
        InsideAnchor = Snapped;
        PreviewPoint->Location = Snapped;
    }
    PreviewPoint->SignChange();
    Redraw(PreviewPoint);
}

void FWallOperaState::OnConfirm()
{
    if (UHomeModule::Get()->bInsideDraw)
        _ConfirmInsideWall();
    else
        _ConfirmNormalWall();
}

bool FWallOperaState::CoversWidget(const FVector2D& From, const FVector2D& To) const
{
    const double HalfWidth = PreviewWall ? PreviewWall->WallWidth->Value : HomePartWall::DefaultHalfWidth;
    return HomePartBrush::StandsInWidget(From, To, HalfWidth);
}

bool FArcWallOperaState::CoversWidget(const FVector2D& From, const FVector2D& To) const
{
    return FWallOperaState::CoversWidget(From, From) || FWallOperaState::CoversWidget(To, To);
}

void FWallOperaState::OnCancel()
{
    RemovePreviewWall();
    Refresh(StartPoint);
    Refresh(EndPoint);
    PreviewPoint = nullptr;
    StartPoint = nullptr;
    StartWall = nullptr;
    EndPoint = nullptr;
    EndWall = nullptr;
    UStackModule::Get()->BeginStack("cannel-new-wall");
}

void FWallOperaState::OnExit()
{
    PreviewPoint = nullptr;
    RemovePreviewWall();
}

void FWallOperaState::CollectPreviewParts(WallList& Walls) const
{
    if (PreviewWall)
        Walls.push_back(PreviewWall);
}

FVector2D FWallOperaState::GetInsideOffset() const
{
    if (!UHomeModule::Get()->bInsideDraw || !PreviewWall)
        return FVector2D(0);
    const FVector2D W = PreviewWall->GetDirection();
    return InsideOffset * FVector2D(-W.y, W.x);
}

void FWallOperaState::RemovePreviewWall()
{
    if (const WallPtr Wall = std::exchange(PreviewWall, nullptr))
        Wall->Remove();
}

void FWallOperaState::MakePreviewWall(const FVector2D& Start)
{
    RemovePreviewWall();
    const auto First = std::make_shared<HomePartPoint>(Start, true);
    const PointPtr Second =
        UHomeModule::Get()->bInsideDraw ? std::make_shared<HomePartPoint>(PreviewPoint->Location, true) : PreviewPoint;
    PreviewWall = std::make_shared<HomePartWall>(First, Second, true, true);
    PreviewWall->WallWidth->SetValue(HomePartWall::DefaultHalfWidth);
    PreviewWall->OnLengthTyped.Bind(PreviewWall.get(), [this](const FVector2D& End) { OnLengthTyped(End); });
    PreviewWall->SignChange();
    Redraw(PreviewWall);
    if (const TextProxyPtr Text = PreviewWall->GetLengthText())
        Text->RequestFocus();
}

void FWallOperaState::OnLengthTyped(const FVector2D& End)
{
    // The confirm replaces the preview wall whose text is being committed.
    [[maybe_unused]] const WallPtr Typed = PreviewWall;
    UHomeModule& Home = *UHomeModule::Get();
    Home.MoveBrushToPoint(End);
    Home.ConfirmBrushPoint();
}

void FWallOperaState::_FinishWall(const PointPtr& E)
{
    StartPoint = E;
    StartWall = nullptr;
    EndPoint = nullptr;
    EndWall = nullptr;
    UStackModule::Get()->EndStack(NewWallEdit);
}

void FWallOperaState::EndOnExisting()
{
    UHomeModule::Get()->SetBrush(0);
    UStackModule::Get()->EndStack(NewWallEdit);
}

FWallOperaState::FSegmentEnds FWallOperaState::TakeNormalEnds(bool bAlongChord)
{
    const FVector2D StartAt = PreviewWall->FirstPoint->Location;
    const FVector2D EndAt = PreviewPoint->Location;
    const FVector2D From = StartPoint ? StartPoint->Location : StartAt;
    const FVector2D To = EndPoint ? EndPoint->Location : EndAt;
    // Before anything is split: a second click on the first spot makes no wall.
    if (IsSameSpot(From, To) || (StartPoint && StartPoint == EndPoint))
        return {};
    const auto DistanceOn = [bAlongChord](const HomePartWall& Wall, const FVector2D& At) {
        return bAlongChord ? glm::distance(Wall.FirstPoint->Location, At) : Wall.GetProjectLength(At);
    };
    PointPtr S = StartPoint;
    if (!S && StartWall) {
        const double Cut = DistanceOn(*StartWall, StartAt);
        const bool bEndOnSameWall = EndWall == StartWall;
        const double EndDistance = bEndOnSameWall ? DistanceOn(*StartWall, EndAt) : 0;
        const FWallSplit Split = StartWall->SplitNewPointAndWall(Cut);
        S = Split.Point;
        // An end beyond the cut now lies on the second piece.
        if (bEndOnSameWall && Split.Wall && EndDistance > Cut)
            EndWall = Split.Wall;
    }
    if (!S)
        S = std::make_shared<HomePartPoint>(StartAt);
    PointPtr E = EndPoint;
    if (!E && EndWall)
        E = EndWall->SplitNewPoint(DistanceOn(*EndWall, EndAt));
    if (!E)
        E = std::make_shared<HomePartPoint>(EndAt);
    return {S, E};
}

bool FWallOperaState::BeginAtFirstPoint()
{
    if (PreviewWall)
        return false;
    // A first click on a door or window begins nothing.
    if (CoversWidget(PreviewPoint->Location, PreviewPoint->Location))
        return true;
    // The first click opens the edit that the wall, or the chain of walls, is made in.
    UStackModule::Get()->BeginStack(NewWallEdit);
    MakePreviewWall(PreviewPoint->Location);
    return true;
}

void FWallOperaState::_ConfirmNormalWall()
{
    if (BeginAtFirstPoint() || PreviewWall->bError)
        return;
    const auto [S, E] = TakeNormalEnds(false);
    if (!S || !E || S == E)
        return Log(ELogLevel::Error, "no start, no end, or the two are one");
    const FVector2D Direction = Math::SafeNormal(E->Location - S->Location, 1e-8);
    if (!Brush._FindWallPath(S, E)) {
        for (const WallPtr& Made : Brush._LinkWallPoints(S, E, Direction))
            HomePartBrush::_SplitCrossWalls(Made, false);
        if (EndPoint || EndWall)
            return EndOnExisting();
    }
    _FinishWall(E);
    MakePreviewWall(E->Location);
}

FWallOperaState::FSegmentEnds FWallOperaState::TakeInsideEnds()
{
    if (IsSameSpot(PreviewWall->FirstPoint->Location, PreviewWall->SecondPoint->Location))
        return {};
    PointPtr S = StartPoint  ? Brush._CheckInsideNearPoint(*PreviewWall, StartPoint)
                 : StartWall ? Brush._CheckInsideNearWall(*PreviewWall, StartWall)
                             : nullptr;
    if (!S)
        S = std::make_shared<HomePartPoint>(PreviewWall->FirstPoint->Location);
    PointPtr E = EndPoint  ? Brush._CheckInsideNearPoint(*PreviewWall, EndPoint)
                 : EndWall ? Brush._CheckInsideNearWall(*PreviewWall, EndWall)
                           : nullptr;
    if (!E) {
        E = std::make_shared<HomePartPoint>(PreviewWall->SecondPoint->Location);
        EndPoint = nullptr;
        EndWall = nullptr;
    }
    return {S, E};
}

void FWallOperaState::_ConfirmInsideWall()
{
    if (BeginAtFirstPoint() || PreviewWall->bError)
        return;
    const bool bOnExisting = EndPoint || EndWall;
    const auto [S, E] = TakeInsideEnds();
    if (!S || !E || S == E)
        return Log(ELogLevel::Error, "no start, no end, or the two are one");
    const WallPtr Made = UHomeModule::Get()->NewWall(S, E);
    Made->ApplyBrushValue(PreviewWall);
    HomePartBrush::_SplitCrossWalls(Made, false);
    if (bOnExisting && (EndPoint || EndWall))
        return EndOnExisting();
    const FVector2D W = PreviewWall->GetDirection();
    InsideAnchor = E->Location + InsideOffset * FVector2D(-W.y, W.x);
    RemovePreviewWall();
    _FinishWall(E);
    MakePreviewWall(E->Location);
}

void FArcWallOperaState::OnConfirm()
{
    if (UHomeModule::Get()->bInsideDraw)
        _ConfirmInsideArcWall();
    else
        _ConfirmNormalArcWall();
}

namespace {

void MakeArc(const WallPtr& Wall)
{
    if (!std::exchange(Wall->bArc, true))
        Wall->SignChange();
}

} // namespace

bool FArcWallOperaState::BeganAtFirstPoint()
{
    if (PreviewWall)
        return false;
    // A first click on a door or window begins nothing.
    if (!CoversWidget(PreviewPoint->Location, PreviewPoint->Location))
        MakePreviewWall(PreviewPoint->Location);
    return true;
}

void FArcWallOperaState::_ConfirmNormalArcWall()
{
    if (BeganAtFirstPoint() || PreviewWall->bError)
        return;
    const auto [S, E] = TakeNormalEnds(true);
    if (!S || !E || S == E)
        return Log(ELogLevel::Error, "no start, no end, or the two are one");
    MakeArc(UHomeModule::Get()->NewWall(S, E));
    if (EndPoint || EndWall)
        return EndOnExisting();
    _FinishWall(E);
    MakePreviewWall(E->Location);
}

void FArcWallOperaState::_ConfirmInsideArcWall()
{
    if (BeganAtFirstPoint() || PreviewWall->bError)
        return;
    const bool bOnExisting = EndPoint || EndWall;
    const auto [S, E] = TakeInsideEnds();
    if (!S || !E || S == E)
        return Log(ELogLevel::Error, "no start, no end, or the two are one");
    MakeArc(UHomeModule::Get()->NewWall(S, E));
    if (bOnExisting && (EndPoint || EndWall))
        return EndOnExisting();
    const FVector2D W = PreviewWall->GetDirection();
    InsideAnchor = E->Location + InsideOffset * FVector2D(-W.y, W.x);
    RemovePreviewWall();
    _FinishWall(E);
    MakePreviewWall(E->Location);
}
