// Dragging points, walls and widgets of the plan.
#include "Module/Home/AidedPoints/ElementAidedPointAssistant.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/PlayerController.h"

namespace {

const QString DragEdit = "drag-element";
// Degrees: two walls may leave a point no nearer to each other than this.
constexpr float NarrowestCorner = 10;
// In cm: an end this near to the far end of its side wall merges into it.
constexpr double MergeDistance = 10;
constexpr double NoMove = 1e-6;

std::optional<FVector> WorldAt(const FVector2D& ScreenPosition)
{
    const APlayerController* Controller = UInputModule::Get()->GetController();
    const std::optional<FViewRay> Ray = Controller ? Controller->DeprojectScreenPosition(ScreenPosition) : std::nullopt;
    return Ray ? std::optional(Ray->Origin) : std::nullopt;
}

FVector2D TurnLeft(const FVector2D& D)
{
    return {-D.y, D.x};
}

FVector2D TurnRight(const FVector2D& D)
{
    return {D.y, -D.x};
}

struct FSideWalls {
    WallPtr First;
    WallPtr Second;
};

// One side wall at each end: with bFlag the first at the first end and the last at the second, else the reverse.
FSideWalls FindEndSideWalls(const WallPtr& Wall, const FVector2D& Direction, bool bFlag)
{
    const WallList Exclude{Wall};
    const HomePartPoint& P1 = *Wall->FirstPoint;
    const HomePartPoint& P2 = *Wall->SecondPoint;
    return bFlag ? FSideWalls{P1.FindFirstSideWall(Direction, Exclude), P2.FindLastSideWall(Direction, Exclude)}
                 : FSideWalls{P1.FindLastSideWall(Direction, Exclude), P2.FindFirstSideWall(Direction, Exclude)};
}

// Where the line through the position meets the side wall; and how far along the side wall that is.
double SlideEnd(const HomePartWall& Wall, const WallPtr& Side, const WallPtr& Fallback, FVector2D& Position,
                const FVector2D& Line)
{
    const WallPtr& Along = Side ? Side : Fallback;
    if (!Along)
        return 0;
    const bool bFromFirst = Along->FirstPoint == Wall.FirstPoint;
    const FVector2D Base = bFromFirst ? Along->FirstPoint->Location : Along->SecondPoint->Location;
    const FVector2D Toward = Math::SafeNormal((bFromFirst ? Along->SecondPoint : Along->FirstPoint)->Location - Base);
    const double Cross = Line.y * Toward.x - Line.x * Toward.y;
    if (std::abs(Cross) <= 1e-7)
        return 0;
    const double T = ((Position.x - Base.x) * Line.y - (Position.y - Base.y) * Line.x) / Cross;
    Position = Base + Toward * T;
    return Along->GetProjectLength(Position);
}

// Whether every widget on the walls of the point keeps room for its least length with the point there: a step after
// which the refit would squeeze one out of its wall is refused, as a step that makes walls cross is.
bool WidgetsStand(const HomePartPoint& Point, const FVector2D& Location)
{
    for (const WallPtr& Wall : Point.GetWalls()) {
        if (Wall->bArc || Wall->WallUWidget || Wall->GetPointEnd(Point) == 0)
            continue;
        const double Chord = Wall->GetChordLength();
        const double NewChord = glm::distance(Location, Wall->GetOtherPoint(Point)->Location);
        if (NewChord >= Chord)
            continue;
        const FWallRange Usable = Wall->GetUsableRange();
        double Needed = 0;
        for (const auto& Widget : Wall->Widgets)
            Needed += Widget->GetMinLength();
        for (const HomePartPoint* End : {Wall->FirstPoint.get(), Wall->SecondPoint.get()}) {
            const std::shared_ptr<HomePartWidgetArms> AtEnd[] = {End->CornerWidget, End->WallUWidget.lock()};
            for (const auto& Widget : AtEnd)
                if (Widget && Widget->GetLengthOnWall(Wall) > 0)
                    Needed += Widget->GetMinLength();
        }
        if (Needed > 0 && Usable.y - Usable.x + (NewChord - Chord) < Needed)
            return false;
    }
    return true;
}

// Whether something stands in the wall or at one of its ends.
bool HoldsWidgets(const WallPtr& Wall)
{
    if (!Wall->Widgets.empty() || Wall->WallUWidget)
        return true;
    for (const HomePartPoint* End : {Wall->FirstPoint.get(), Wall->SecondPoint.get()}) {
        const std::shared_ptr<HomePartWidgetArms> AtEnd[] = {End->CornerWidget, End->WallUWidget.lock()};
        for (const auto& Widget : AtEnd)
            if (Widget && Widget->GetLengthOnWall(Wall) > 0)
                return true;
    }
    return false;
}

// Whether the point, let go where it snapped, leaves every widget standing. On another point it takes that point's
// place, and the wall between the two goes with what stands in it, as does a corner window at the point that goes; on
// a wall it cuts the wall, and the walls that arrive there stand on its face, where no opening may be.
bool SnapKeepsWidgets(const HomePartPoint& Point, const FVector2D& Location, const PointPtr& SnapPoint,
                      const WallPtr& SnapWall)
{
    if (SnapPoint) {
        if (SnapPoint.get() == &Point)
            return true;
        if (SnapPoint->CornerWidget || !SnapPoint->WallUWidget.expired())
            return false;
        return std::ranges::none_of(SnapPoint->GetWalls(), [&](const WallPtr& Wall) {
            return Wall->GetOtherPoint(*SnapPoint).get() == &Point && HoldsWidgets(Wall);
        });
    }
    if (!SnapWall || SnapWall->GetPointEnd(Point) != 0)
        return true;
    if (SnapWall->WallUWidget)
        return false;
    const FVector2D Along = SnapWall->GetDirection();
    double Reach = 0;
    for (const WallPtr& Arriving : Point.GetWalls()) {
        const FVector2D Toward = Math::SafeNormal(Arriving->GetOtherPoint(Point)->Location - Location);
        const double Across = std::abs(Along.x * Toward.y - Along.y * Toward.x);
        if (Across < 1e-3)
            continue;
        const double Slant = std::abs(glm::dot(Along, Toward)) * SnapWall->WallWidth->Value;
        Reach = std::max(Reach, (Slant + Arriving->WallWidth->Value) / Across);
    }
    const double At = SnapWall->GetProjectLength(Location);
    const std::vector<FWallRange> Taken = SnapWall->GetOccupiedRanges(SnapWall->GetUsableRange(), nullptr, false);
    return std::ranges::none_of(Taken,
                                [&](const FWallRange& Range) { return Range.x < At + Reach && Range.y > At - Reach; });
}

std::optional<FVector2D> CrossLines(const FVector2D& A, const FVector2D& DA, const FVector2D& B, const FVector2D& DB)
{
    const double Cross = DA.x * DB.y - DA.y * DB.x;
    if (std::abs(Cross) <= 1e-8)
        return std::nullopt;
    const FVector2D Offset = B - A;
    return A + DA * ((Offset.x * DB.y - Offset.y * DB.x) / Cross);
}

} // namespace

bool UHomeModule::Drag(EInputButton Button, EDragPhase Phase)
{
    if (Button != EInputButton::Left || !HoverPart)
        return false;
    const PartPtr Part = HoverPart;
    if (std::ranges::none_of(SelectList, [&](const auto& Each) { return Each.lock() == Part; }))
        SelectList.push_back(Part);
    bPartDragging = true;
    const bool bRoom = Part->Type == EHomePartType::Room;
    if (Phase == EDragPhase::Start) {
        bPartMoved = false;
        if (!bRoom)
            UStackModule::Get()->BeginStack(DragEdit);
    } else if (Phase == EDragPhase::End) {
        bPartDragging = false;
    }
    const std::optional<FViewRay> Ray = UInputModule::Get()->DeprojectMouse();
    const FVector2D Mouse = Ray ? FVector2D(Ray->Origin) : FVector2D(0);
    // A drag that leaves the plan as it was ends without closing its edit, so that no empty undo step is made and the
    // solution is not taken for changed.
    bool bChanged = !bRoom;
    if (const PointPtr Point = Part->GetPoint()) {
        bChanged = DragPoint(Point, Phase, Mouse);
    } else if (const WallPtr Wall = Part->GetWall()) {
        const FVector2D Dir = Wall->GetDirection();
        const FVector2D Perp = TurnLeft(Dir);
        const UInputModule& Input = *UInputModule::Get();
        if (Phase == EDragPhase::Start) {
            CurrentWorld = WorldAt(Input.ViewMousePosition).value_or(CurrentWorld);
            PressWorld = WorldAt(Input.GetButton(EInputButton::Left).PressPosition).value_or(CurrentWorld);
            _DragWallStart(Wall, CurrentWorld - PressWorld, Perp);
            PressWorld.z = 100;
        } else if (Phase == EDragPhase::Continue) {
            CurrentWorld = WorldAt(Input.ViewMousePosition).value_or(CurrentWorld);
            _DragWallMove(Wall, CurrentWorld - PressWorld, Dir, Perp);
            PressWorld = CurrentWorld;
        } else {
            if (std::exchange(RestartPending, false))
                Wall->ResolveOverlaps(true);
            _DragWallEnd(Wall, Dir);
            Wall->RefreshAidedPoints();
        }
    } else if (const WidgetPtr Widget = Part->GetWidget()) {
        bChanged = DragWidget(Widget, Phase, Mouse);
    }
    if (Phase == EDragPhase::End && bChanged)
        UStackModule::Get()->EndStack(DragEdit);
    _BindScaleBox(Part);
    if (Phase == EDragPhase::Start)
        OnDragStart.Broadcast();
    else if (Phase == EDragPhase::End)
        OnDragEnd.Broadcast({Part});
    return true;
}

bool UHomeModule::DragPoint(const PointPtr& Point, EDragPhase Phase, const FVector2D& Mouse)
{
    if (Phase == EDragPhase::Start)
        DragStartLocation = Point->Location;
    FVector2D Snapped = Mouse;
    PointPtr SnapPoint;
    WallPtr SnapWall;
    Brush->SetPoint(Point, Snapped, SnapPoint, SnapWall);
    if (!_CheckSetError({{Point, Snapped}}) && WidgetsStand(*Point, Snapped) &&
        SnapKeepsWidgets(*Point, Snapped, SnapPoint, SnapWall)) {
        Point->Location = Snapped;
        Point->RelatedProxyChange();
        // The grips of a selected arc or opening at this corner go with it.
        if (const IAidedPointsHost* Host = IAidedPointsHost::Get())
            if (IElementAidedPointAssistant* Target = Host->GetAidedTarget())
                Target->UpdateAidedEditPoints();
        DragSnapPoint = SnapPoint;
        DragSnapWall = SnapWall;
    }
    if (Phase != EDragPhase::End)
        return true;
    bool bChanged = Point->Location != DragStartLocation;
    if (DragSnapPoint && DragSnapPoint != Point) {
        bChanged = true;
        for (const WallPtr& Wall : DragSnapPoint->GetWalls()) {
            // A wall that would run from the point to itself goes.
            if (Wall->GetOtherPoint(*DragSnapPoint) == Point) {
                Wall->Remove();
                continue;
            }
            if (Wall->FirstPoint == DragSnapPoint)
                Wall->ReplacePoint1(Point);
            else
                Wall->ReplacePoint2(Point);
            Wall->SignChange();
        }
        DragSnapPoint->ReleaseProxy();
        Point->RelatedProxyChange();
    } else if (DragSnapWall && DragSnapWall->GetPointEnd(*Point) == 0) {
        // The rest keeps the wall's thickness, and the openings beyond the cut.
        bChanged = true;
        DragSnapWall->CutAt(Point);
        Point->RelatedProxyChange();
    }
    DragSnapPoint = nullptr;
    DragSnapWall = nullptr;
    Brush->HideGuides();
    return bChanged;
}

bool UHomeModule::DragWidget(const WidgetPtr& Widget, EDragPhase Phase, const FVector2D& Mouse)
{
    const auto Record = [&] {
        FHomeWorkWidget Out;
        Widget->GetWorkInfo(Out, 0);
        return Out;
    };
    bool bPlaced = true;
    switch (Phase) {
    case EDragPhase::Start: {
        FHomeWorkWidget Start = Record();
        DragStartPoints = std::move(Start.PointList);
        DragStartOutline = std::move(Start.BRep);
        DragStartWalls = std::move(Start.WallIDList);
        bDragStartMirror = Start.bMirror;
        Widget->BackupPlacement(Mouse, true);
        Widget->bSelect = true;
        Widget->RefreshState();
        break;
    }
    case EDragPhase::Continue:
        Widget->DragMove(Mouse);
        break;
    case EDragPhase::End:
        bPlaced = !Widget->bError;
        if (bPlaced)
            Widget->RefreshAidedPoints();
        else
            Widget->BackupPlacement(Mouse, false);
        break;
    }
    Widget->SignChange();
    if (Phase != EDragPhase::End || !bPlaced)
        return bPlaced;
    // Dropped just where it stood, by a click or a drag that came back, it makes no undo step either.
    const FHomeWorkWidget End = Record();
    return End.PointList != DragStartPoints || End.BRep != DragStartOutline || End.WallIDList != DragStartWalls ||
           End.bMirror != bDragStartMirror;
}

bool UHomeModule::_CheckSetError(std::map<PointPtr, FVector2D> Moves) const
{
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return false;
    const auto PositionOf = [&](const PointPtr& Point) {
        const auto Found = Moves.find(Point);
        return Found != Moves.end() ? Found->second : Point->Location;
    };
    std::vector<const HomePartPoint*> Visited;
    const auto PointFails = [&](const PointPtr& Point) {
        if (std::ranges::count(Visited, Point.get()) > 0)
            return false;
        Visited.push_back(Point.get());
        std::vector<float> Angles;
        for (const WallPtr& Wall : Point->GetWalls()) {
            if (Wall->GetPointEnd(*Point) == 0) {
                Log(ELogLevel::Error, "a wall of the point does not end at it");
                continue;
            }
            const FVector2D D = Math::SafeNormal(PositionOf(Wall->GetOtherPoint(*Point)) - PositionOf(Point), 1e-8);
            double Angle = std::acos(std::clamp(D.x, -1.0, 1.0)) * 57.29577951308232;
            if (D.y < 0 && Angle > 0)
                Angle = 360 - Angle;
            Angles.push_back(static_cast<float>(Angle));
        }
        std::ranges::sort(Angles);
        for (std::size_t Index = 1; Index < Angles.size(); ++Index)
            if (Angles[Index] - Angles[Index - 1] < NarrowestCorner)
                return true;
        return Angles.size() >= 2 && 360 - Angles.back() + Angles.front() < NarrowestCorner;
    };
    const double EndSlack = NearPointLength / 2;
    const auto WallFails = [&](const WallPtr& Wall) {
        if (PointFails(Wall->FirstPoint) || PointFails(Wall->SecondPoint))
            return true;
        const Geometry::Segment2D Own{PositionOf(Wall->FirstPoint), PositionOf(Wall->SecondPoint)};
        for (const WallPtr& Other : Content->Walls) {
            if (Other == Wall)
                continue;
            const Geometry::Segment2D Theirs{PositionOf(Other->FirstPoint), PositionOf(Other->SecondPoint)};
            const FVector2D DA = Own.End - Own.Start;
            const FVector2D DB = Theirs.End - Theirs.Start;
            const double Cross = DA.x * DB.y - DA.y * DB.x;
            if (Cross == 0)
                continue;
            const FVector2D Offset = Theirs.Start - Own.Start;
            const double T = (Offset.x * DB.y - Offset.y * DB.x) / Cross;
            const double U = (Offset.x * DA.y - Offset.y * DA.x) / Cross;
            if (T < 0 || T > 1 || U < 0 || U > 1)
                continue;
            const FVector2D At = Own.Start + DA * T;
            if (glm::distance(At, Own.Start) >= EndSlack && glm::distance(At, Own.End) >= EndSlack)
                return true;
        }
        return false;
    };
    for (const auto& [Moved, Position] : Moves) {
        for (const WallPtr& Wall : Moved->GetWalls()) {
            if (WallFails(Wall))
                return true;
            if (Wall->GetPointEnd(*Moved) == 0)
                continue;
            const PointPtr& Other = Wall->GetOtherPoint(*Moved);
            for (const WallPtr& Beyond : Other->GetWalls())
                if (Beyond != Wall && WallFails(Beyond))
                    return true;
        }
    }
    return false;
}

void UHomeModule::_DragWallStart(const WallPtr& Wall, const FVector& Delta, const FVector2D& Perp)
{
    const double K = glm::dot(Delta, FVector(Perp, 0));
    const float D = static_cast<float>(K);
    if (std::abs(D) <= NoMove)
        return;
    const FVector2D Offset = Perp * K;
    const FVector2D Dir = Wall->GetDirection();
    const FVector2D M = (D > 0 ? 1.0 : -1.0) * Dir;
    const bool bFlag = D > 0;
    const FSideWalls A = FindEndSideWalls(Wall, -M, bFlag);
    const FSideWalls B = FindEndSideWalls(Wall, M, bFlag);
    const FSideWalls C = FindEndSideWalls(Wall, -M, false);
    const auto IsStem = [&](const PointPtr& End, const WallPtr& Bk, const WallPtr& Ck) {
        return End->GetWalls().size() == 3 && Bk && Ck &&
               std::abs(glm::dot(Bk->GetDirection(), Ck->GetDirection())) >= HomePartWall::ParallelCosine;
    };
    const bool bStem1 = IsStem(Wall->FirstPoint, B.First, C.First);
    const bool bStem2 = IsStem(Wall->SecondPoint, B.Second, C.Second);
    const FVector2D U = Math::SafeNormal(Offset, 1e-8);
    FVector2D Target1 = Wall->FirstPoint->Location + Offset;
    FVector2D Target2 = Wall->SecondPoint->Location + Offset;
    const double Length1 = SlideEnd(*Wall, B.First, A.First, Target1, TurnLeft(U));
    const double Length2 = SlideEnd(*Wall, B.Second, A.Second, Target2, TurnRight(U));
    const auto MoveEnd = [&](bool bFirst, bool bStem, const WallPtr& Bk, const WallPtr& Ak, const WallPtr& Ck,
                             double Length, const FVector2D& Target) {
        const PointPtr End = bFirst ? Wall->FirstPoint : Wall->SecondPoint;
        const auto Replace = [&](const PointPtr& NewEnd) {
            if (bFirst)
                Wall->ReplacePoint1(NewEnd);
            else
                Wall->ReplacePoint2(NewEnd);
        };
        if (!bStem && (Bk || Ak) && End->GetWalls().size() >= 3) {
            const WallPtr& Side = Bk ? Bk : Ck;
            if (!Side)
                return;
            const FWallSplit Split = Side->SplitNewPointAndWall(Length);
            if (Split.Point)
                Replace(Split.Point);
        } else if (End->CollectCollinearWalls(Wall, Dir).empty()) {
            End->Location = Target;
            End->RelatedProxyChange();
        } else {
            const auto Step = std::make_shared<HomePartPoint>(End->Location + Offset);
            NewWall(End, Step);
            Replace(Step);
        }
    };
    MoveEnd(true, bStem1, B.First, A.First, C.First, Length1, Target1);
    MoveEnd(false, bStem2, B.Second, A.Second, C.Second, Length2, Target2);
    Wall->RelatedProxyChange();
}

void UHomeModule::_DragWallMove(const WallPtr& Wall, const FVector& Delta, const FVector2D& Dir, const FVector2D& Perp)
{
    if (RestartPending) {
        Wall->ResolveOverlaps(true);
        _DragWallEnd(Wall, Dir);
        Wall->SignChange();
        bPartDragging = false;
        UInputModule::Get()->SimulatePress(false);
        bPartMoved = true;
        RestartPending = false;
        return;
    }
    if (Wall->IsFreeBesides({})) {
        for (const PointPtr& End : {Wall->FirstPoint, Wall->SecondPoint}) {
            End->Location += FVector2D(Delta);
            End->RelatedProxyChange();
        }
        return;
    }
    const double K = glm::dot(Delta, FVector(Perp, 0));
    const float D = static_cast<float>(K);
    if (std::abs(D) <= NoMove)
        return;
    const FVector2D Offset = Perp * K;
    const FVector2D M = (D > 0 ? 1.0 : -1.0) * Dir;
    const bool bFlag = D > 0;
    const FSideWalls F = FindEndSideWalls(Wall, M, bFlag);
    const FSideWalls G = FindEndSideWalls(Wall, -M, bFlag);
    const double Length = static_cast<float>(Wall->GetChordLength());
    const FVector2D U = Math::SafeNormal(Offset, 1e-8);
    std::array<FVector2D, 2> Targets = {Wall->FirstPoint->Location + Offset, Wall->SecondPoint->Location + Offset};
    const std::array<double, 2> Lengths = {SlideEnd(*Wall, F.First, G.First, Targets[0], TurnLeft(U)),
                                           SlideEnd(*Wall, F.Second, G.Second, Targets[1], TurnRight(U))};
    const std::array<WallPtr, 2> Sides = {F.First, F.Second};
    const std::array<PointPtr, 2> Ends = {Wall->FirstPoint, Wall->SecondPoint};
    std::array<PointPtr, 2> Far;
    int Selected = -1;
    double Nearest = 9999;
    for (int End = 0; End < 2; ++End) {
        if (!Sides[End])
            continue;
        const FVector2D V = Math::SafeNormal(Targets[End] - Ends[End]->Location, 1e-8);
        const bool bForward = static_cast<float>(glm::dot(V, Sides[End]->GetDirection())) > 0;
        const double Remaining = bForward ? Sides[End]->GetChordLength() - Lengths[End] : Lengths[End];
        Far[End] = bForward ? Sides[End]->SecondPoint : Sides[End]->FirstPoint;
        if (!(std::abs(Remaining) > MergeDistance && Remaining >= 0) && std::abs(Remaining) < Nearest) {
            Nearest = std::abs(Remaining);
            Selected = End;
        }
    }
    if (Selected >= 0 && Far[0] && Far[1] &&
        std::abs(glm::dot(Math::SafeNormal(Far[0]->Location - Far[1]->Location), Dir)) >=
            HomePartWall::ParallelCosine) {
        for (int End = 0; End < 2; ++End)
            _Combine(Wall, Ends[End], Far[End]);
        RestartPending = true;
        return;
    }
    if (Selected >= 0) {
        const int Other = 1 - Selected;
        Targets[Selected] = Far[Selected]->Location;
        const WallPtr& OtherSide = Sides[Other] ? Sides[Other] : (Other == 0 ? G.First : G.Second);
        const std::optional<FVector2D> Crossing =
            OtherSide
                ? CrossLines(Far[Selected]->Location, Dir, OtherSide->FirstPoint->Location, OtherSide->GetDirection())
                : std::nullopt;
        Targets[Other] = Crossing ? *Crossing : Far[Selected]->Location + (Selected == 0 ? 1.0 : -1.0) * Dir * Length;
        _Combine(Wall, Ends[Selected], Far[Selected]);
        RestartPending = true;
    }
    Wall->FirstPoint->Location = Targets[0];
    Wall->SecondPoint->Location = Targets[1];
    Wall->FirstPoint->RelatedProxyChange();
    Wall->SecondPoint->RelatedProxyChange();
}

void UHomeModule::_DragWallEnd(const WallPtr& Wall, const FVector2D& Dir)
{
    const FSideWalls R = FindEndSideWalls(Wall, Dir, false);
    const FSideWalls S = FindEndSideWalls(Wall, -Dir, false);
    for (const WallPtr& Side : {R.First, R.Second, S.First, S.Second}) {
        if (!Side || Side->bReleased)
            continue;
        Side->ResolveOverlaps(false);
        HomePartBrush::_SplitCrossWalls(Side, true);
    }
    if (!Wall->bReleased)
        HomePartBrush::_SplitCrossWalls(Wall, true);
}

void UHomeModule::_Combine(const WallPtr& Wall, const PointPtr& A, const PointPtr& B)
{
    // Holds the wall while its ends are merged, since removing the connecting wall may drop its last other owner.
    [[maybe_unused]] const WallPtr Keep = Wall; // NOLINT(performance-unnecessary-copy-initialization)
    const WallList AtA = A->GetWalls();
    if (AtA.empty())
        return;
    const auto Connecting =
        std::ranges::find_if(AtA, [&](const WallPtr& Each) { return Each->GetOtherPoint(*A) == B; });
    if (Connecting != AtA.end())
        (*Connecting)->Remove();
    else
        Log(ELogLevel::Detail, "bug: variant ptr_remove is nullptr....");
    for (const WallPtr& Each : AtA) {
        if (Connecting != AtA.end() && Each == *Connecting)
            continue;
        Each->ReplacePoint(*A, B);
        Each->SignChange();
    }
    A->ReleaseProxy();
    B->RelatedProxyChange();
}
