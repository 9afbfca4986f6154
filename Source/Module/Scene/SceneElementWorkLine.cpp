#include "Module/Scene/SceneElementWorkLine.h"

#include "Module/Home/HomeLineWork.h"
#include "Module/Home/HomeModule.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/World/HitResult.h"

namespace {

// In cm: what the point-in-room test pulls the point in by, so that a hit on a wall's face counts for the room.
constexpr double WallFacePull = 10;
// In cm: an opening this near to a wall's line lies on that wall.
constexpr double OnWallReach = 5;
// In cm: a piece shorter than this is no piece.
constexpr double ShortestPiece = 1e-3;
// In cm: the free line hangs this far along the pointer ray when nothing is under it.
constexpr double FreeLineReach = 500;
// A hit within this of a storey's floor or ceiling still belongs to it.
constexpr double StoreySlack = 2;

IElementLineWork* LineWorkOf(AElementActor* Actor)
{
    return dynamic_cast<IElementLineWork*>(Actor);
}

FResourceCurve Straight(const FVector& Start, const FVector& End)
{
    return {Start, End, false, 0, {}};
}

bool IsRegistered(const AElementActor& Element)
{
    return UOutlineModule::Get() && UOutlineModule::Get()->FindElement(&Element);
}

void RemoveUnregistered(AElementActor* Element)
{
    if (!Element || IsRegistered(*Element))
        return;
    Element->bDeleted = true;
    Element->UpdateHidden();
    Element->Destroy();
}

const HomeLayerManager* Layers()
{
    const UHomeModule* Home = UHomeModule::Get();
    return Home ? Home->LayerManager.get() : nullptr;
}

// The distance of the point's projection along the segment, when it projects onto it within reach.
std::optional<double> ProjectOnto(const FVector2D& Point, const FVector2D& Start, const FVector2D& End)
{
    const FVector2D Along = End - Start;
    const double LengthSquared = glm::dot(Along, Along);
    const double Dot = glm::dot(Point - Start, Along);
    if (LengthSquared <= 0 || Dot < 0 || Dot > LengthSquared)
        return std::nullopt;
    const FVector2D Foot = Start + Along * (Dot / LengthSquared);
    if (glm::distance(Foot, Point) > OnWallReach)
        return std::nullopt;
    return Dot / std::sqrt(LengthSquared);
}

} // namespace

namespace LinePieces {

bool PolygonContainsPoint(const std::vector<FVector>& Points, const FVector& Point)
{
    if (Points.empty())
        return false;
    FVector Centre(0);
    for (const FVector& Each : Points)
        Centre += Each;
    Centre /= static_cast<double>(Points.size());
    FVector Away = Point - Centre;
    const double Length = glm::length(Away);
    Away = Length >= 1e-4 ? Away / Length : FVector(0);
    const FVector2D Test = FVector2D(Centre) + FVector2D(Away) * (Length - WallFacePull);

    bool bInside = false;
    for (std::size_t Index = 0; Index < Points.size(); ++Index) {
        const FVector& A = Points[Index];
        const FVector& B = Points[(Index + 1) % Points.size()];
        if ((A.y > Test.y) == (B.y > Test.y))
            continue;
        const auto Crossing = static_cast<float>((B.x - A.x) / (B.y - A.y) * (Test.y - A.y) + A.x);
        if (Test.x == Crossing)
            return true;
        if (Test.x < Crossing)
            bInside = !bInside;
    }
    return bInside;
}

bool RoomContainsPoint(const FHomeRoomCache& Room, const FVector& Point)
{
    if (Room.CurveList.size() < 3)
        return false;
    std::vector<FVector> Corners;
    for (const FResourceCurve& Curve : Room.CurveList) {
        if (Curve.bArc && Curve.ArcPointList.size() >= 3 && PolygonContainsPoint(Curve.ArcPointList, Point))
            return true;
        Corners.push_back(Curve.End);
    }
    return PolygonContainsPoint(Corners, Point);
}

void NormaliseOrientation(std::vector<FResourceCurve>& Curves)
{
    float Sum = 0;
    for (std::size_t Index = 0; Index < Curves.size(); ++Index) {
        const FVector& This = Curves[Index].End;
        const FVector& Next = Curves[(Index + 1) % Curves.size()].End;
        Sum += static_cast<float>(Next.x * This.y - Next.y * This.x);
    }
    if (Sum >= 0)
        return;
    std::ranges::reverse(Curves);
    for (FResourceCurve& Curve : Curves) {
        std::swap(Curve.Start, Curve.End);
        Curve.ArcBul = -Curve.ArcBul;
        std::ranges::reverse(Curve.ArcPointList);
    }
}

bool IntervalBefore(const FInterval& A, const FInterval& B)
{
    if (A.NearDistance != B.NearDistance)
        return A.NearDistance < B.NearDistance;
    return A.FarDistance < B.FarDistance;
}

std::vector<std::vector<FResourceCurve>> SplitBoundary(const std::vector<FResourceCurve>& Curves,
                                                       std::vector<FHomeRoomHoleCache> Holes, double Height,
                                                       double ProfileHeight)
{
    std::vector<std::vector<FResourceCurve>> Runs;
    std::vector<FResourceCurve> Running;
    std::vector<FResourceCurve> Head;
    bool bBeforeFirstCut = true;
    const auto Finish = [&] {
        if (!Running.empty())
            Runs.push_back(std::exchange(Running, {}));
    };
    const auto Append = [&](const FResourceCurve& Curve) {
        if (glm::distance(FVector2D(Curve.Start), FVector2D(Curve.End)) >= ShortestPiece || Curve.bArc)
            (bBeforeFirstCut ? Head : Running).push_back(Curve);
    };
    const auto At = [Height](const FVector2D& Point) { return FVector(Point, Height); };

    for (const FResourceCurve& Wall : Curves) {
        std::vector<FInterval> Cuts;
        const FVector2D Start(Wall.Start);
        const FVector2D End(Wall.End);
        if (!Wall.bArc) {
            for (std::size_t Index = Holes.size(); Index-- > 0;) {
                const FHomeRoomHoleCache& Hole = Holes[Index];
                const std::optional<double> From = ProjectOnto(FVector2D(Hole.Curve.Start), Start, End);
                const std::optional<double> To = ProjectOnto(FVector2D(Hole.Curve.End), Start, End);
                if (!From || !To)
                    continue;
                if (Height + ProfileHeight >= Hole.MinZ) {
                    const FVector2D Direction = Math::SafeNormal(End - Start);
                    const double Near = std::min(*From, *To);
                    const double Far = std::max(*From, *To);
                    Cuts.push_back({Start + Direction * Near, Start + Direction * Far, Near, Far});
                }
                Holes.erase(Holes.begin() + static_cast<std::ptrdiff_t>(Index));
            }
        }
        if (Cuts.empty()) {
            Append(Wall);
            continue;
        }
        std::ranges::sort(Cuts, IntervalBefore);
        const double WallLength = glm::distance(Start, End);
        // Up to each cut the running piece ends; from its far side a new one begins.
        Append(Straight(Wall.Start, At(Cuts.front().Near)));
        if (!bBeforeFirstCut)
            Finish();
        bBeforeFirstCut = false;
        for (std::size_t Index = 1; Index < Cuts.size(); ++Index) {
            Append(Straight(At(Cuts[Index - 1].Far), At(Cuts[Index].Near)));
            Finish();
        }
        if (Cuts.back().FarDistance < WallLength)
            Append(Straight(At(Cuts.back().Far), Wall.End));
    }
    Running.insert(Running.end(), Head.begin(), Head.end());
    Finish();
    return Runs;
}

} // namespace LinePieces

std::vector<int> SceneElementWorkLine::ScriptIDsOf(const FScenePutInfo& Put)
{
    std::vector<int> IDs;
    for (const FScenePutElement& Entry : Put.ElementList)
        if (const AElementActor* Element = Entry.Actor.Get(); Element && Element->GetTSID() > 0)
            IDs.push_back(Element->GetTSID());
    return IDs;
}

void SceneElementWorkLine::ComputeGeometry(const std::vector<int>& OldIDs, std::vector<FHomeLineWork>& Works)
{
    if (const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get())
        Channel->OnSetLineGeometry.ExecuteIfBound(OldIDs, Works);
    for (FHomeLineWork& Work : Works) {
        if (IElementLineWork* Line = LineWorkOf(Work.CacheActor.Get()))
            Line->SetGeometry(Work.Geometry);
        else
            Log(ELogLevel::Error, "a moulding run without its element");
    }
}

AElementActor* SceneElementWorkLine::ObtainPiece(FScenePutInfo& Put, std::size_t Index, bool bShown)
{
    AElementActor* Element = nullptr;
    if (Index < Put.ActorList.size()) {
        Element = Put.ActorList[Index];
    } else {
        while (!Element && !SparePool.empty()) {
            Element = SparePool.back().Get();
            SparePool.pop_back();
        }
        if (!Element) {
            Element = UElementModule::Get()->NewElement(EElementActorType::Line, FLineInit{});
            if (IElementLineWork* Line = LineWorkOf(Element))
                Line->SetOutline(OutlineData);
        }
        if (Element) {
            Put.ElementList.push_back({Element, Element->LocationParam->Value, Element->RotateParam->Value,
                                       Element->ScaleParam->Value, FVector(0), Put.Name});
            Put.ActorList.push_back(Element);
        }
    }
    if (!Element || !LineWorkOf(Element)) {
        Log(ELogLevel::Error, "no element for a moulding run", static_cast<int>(Index));
        return nullptr;
    }
    if (!IsRegistered(*Element) && Element->bHidden == bShown) {
        Element->bHidden = !bShown;
        Element->UpdateHidden();
    }
    return Element;
}

void SceneElementWorkLine::UpdateLineGeometry(FScenePutInfo& Put, std::size_t PieceCount)
{
    const std::vector<int> OldIDs = ScriptIDsOf(Put);
    std::vector<FHomeLineWork> Works;
    for (std::size_t Index = 0; Index < PieceCount && Index < Put.ActorList.size(); ++Index) {
        FHomeLineWork& Work = Works.emplace_back();
        Work.LineWork = LineWorkOf(Put.ActorList[Index]);
        Work.ReadyCache(!HoverLine.Get());
    }
    ComputeGeometry(OldIDs, Works);

    // What this update needs stays; the rest waits hidden in the pool.
    while (Put.ActorList.size() > PieceCount) {
        AElementActor* Spare = Put.ActorList.back();
        Put.ActorList.pop_back();
        std::erase_if(Put.ElementList, [Spare](const FScenePutElement& Entry) { return Entry.Actor.Get() == Spare; });
        if (Spare && !IsRegistered(*Spare)) {
            Spare->bHidden = true;
            Spare->UpdateHidden();
            SparePool.emplace_back(Spare);
        }
    }
}

void SceneElementWorkLine::SetRoomPieces(FScenePutInfo& Put, const std::vector<std::vector<FResourceCurve>>& Runs,
                                         double Height, bool bShown)
{
    // The element stands on the floor and its path runs at the moulding's height: a path above its element hangs
    // the profile down from there, as a crown does from the ceiling.
    const LayerPtr Layer = Layers() ? Layers()->GetLayerAtHeight(static_cast<float>(Height)) : nullptr;
    const double Floor = Layer ? Layer->GetGlobalHeight() : Height;
    std::size_t Count = 0;
    for (const std::vector<FResourceCurve>& Run : Runs) {
        AElementActor* Element = ObtainPiece(Put, Count, bShown);
        if (!Element)
            break;
        std::vector<FResourceCurve> Path = Run;
        for (FResourceCurve& Curve : Path) {
            Curve.Start.z = Curve.End.z = Height;
            for (FVector& Point : Curve.ArcPointList)
                Point.z = Height;
        }
        IElementLineWork& Line = *LineWorkOf(Element);
        Line.SetCurves(std::move(Path));
        Line.SetActorLocation({0, 0, Floor});
        ++Count;
    }
    UpdateLineGeometry(Put, Count);
}

void SceneElementWorkLine::EndHover()
{
    if (IElementLineWork* Line = LineWorkOf(HoverLine.Get()))
        Line->SetLineThrough(false);
    HoverLine = nullptr;
}

namespace {

// The room whose floor or ceiling a point lies on, with the height of that face.
struct FRoomUnderPoint {
    std::shared_ptr<FHomeRoomCache> Room;
    double Height = 0;
    // The upper half of the storey: the moulding runs along the ceiling.
    bool bTop = false;
};

FRoomUnderPoint FindRoomUnder(const FVector& Point)
{
    const LayerPtr Layer = Layers() ? Layers()->GetLayerAtHeight(static_cast<float>(Point.z)) : nullptr;
    if (!Layer)
        return {};
    const double Low = Layer->GetGlobalHeight();
    const double High = Low + Layer->Height->Value;
    if (Point.z < Low - StoreySlack || Point.z > High + StoreySlack)
        return {};
    for (const std::shared_ptr<FHomeRoomCache>& Each : Layer->RoomCaches) {
        if (Each->bCheckOrientation) {
            LinePieces::NormaliseOrientation(Each->CurveList);
            Each->bCheckOrientation = false;
        }
        if (LinePieces::RoomContainsPoint(*Each, Point)) {
            const bool bTop = Point.z >= static_cast<float>(Low + (High - Low) * 0.5);
            return {Each, bTop ? High : Low, bTop};
        }
    }
    return {};
}

// The runs of a moulding around the room. Only one along the floor is broken, by the openings of the rooms that its
// walls belong to.
std::vector<std::vector<FResourceCurve>> RoomRuns(const FRoomUnderPoint& Under, double ProfileHeight)
{
    const FHomeRoomCache& Room = *Under.Room;
    std::vector<FHomeRoomHoleCache> Holes;
    const LayerPtr Layer = Layers()->GetLayerAtHeight(static_cast<float>(Under.Height));
    if (Layer && !Under.bTop) {
        std::vector<const FHomeRoomCache*> Contributed;
        for (const FResourceCurve& Curve : Room.CurveList) {
            if (Curve.bArc)
                continue;
            for (const std::shared_ptr<FHomeRoomCache>& Each : Layer->RoomCaches)
                if (std::ranges::find(Contributed, Each.get()) == Contributed.end() &&
                    LinePieces::RoomContainsPoint(*Each, Curve.End)) {
                    Contributed.push_back(Each.get());
                    Holes.insert(Holes.end(), Each->HoleList.begin(), Each->HoleList.end());
                }
        }
    }
    if (Holes.empty())
        return {Room.CurveList};
    return LinePieces::SplitBoundary(Room.CurveList, Holes, Under.Height, ProfileHeight);
}

} // namespace

bool SceneElementWorkLine::LearnOutline(const FScenePutInfo& Put)
{
    if (!OutlineData.isEmpty())
        return true;
    for (const FScenePutElement& Entry : Put.ElementList)
        if (AElementActor* Element = Entry.Actor.Get(); Element && Element->IsElementReady() && LineWorkOf(Element)) {
            OutlineData = LineWorkOf(Element)->GetOutlineData();
            break;
        }
    if (OutlineData.isEmpty())
        return false;
    if (const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get())
        Channel->OnGetLineSize.ExecuteIfBound(OutlineData, ProfileSize);
    return true;
}

void SceneElementWorkLine::FollowLine(FScenePutInfo& Put, AElementActor& Hit, bool bShown)
{
    if (&Hit == HoverLine.Get())
        return;
    IElementLineWork& Candidate = *LineWorkOf(&Hit);
    std::size_t Count = 0;
    // A line of another outline is shown through, with this one along its path.
    if (!Candidate.IsEqualOutline(OutlineData)) {
        Candidate.SetLineThrough(true);
        if (AElementActor* Element = ObtainPiece(Put, 0, bShown)) {
            LineWorkOf(Element)->CopyCurves(Candidate);
            LineWorkOf(Element)->CopyLocation(Candidate);
            Count = 1;
        }
    }
    EndHover();
    HoverLine = &Hit;
    CurrentRoom.reset();
    bFreeLine = false;
    UpdateLineGeometry(Put, Count);
}

void SceneElementWorkLine::FollowFreeLine(FScenePutInfo& Put, const FVector& Point, bool bShown)
{
    if (bFreeLine) {
        for (AElementActor* Element : Put.ActorList)
            if (IElementLineWork* Line = LineWorkOf(Element))
                Line->SetActorLocation(Point);
        return;
    }
    const USettingModule* Settings = USettingModule::Get();
    const int Count = Settings ? Settings->PutLineCountValue : 0;
    const int Length = Settings ? Settings->PutLineLengthValue : 0;
    std::vector<FResourceCurve> Path;
    if (Count >= 1) {
        const int Step = Length / Count;
        for (int Index = 1; Index <= Count; ++Index)
            Path.push_back(Straight({0, (Index - 1) * Step, 0}, {0, Index * Step, 0}));
    }
    std::size_t Pieces = 0;
    if (AElementActor* Element = ObtainPiece(Put, 0, bShown)) {
        LineWorkOf(Element)->SetCurves(std::move(Path));
        LineWorkOf(Element)->SetActorLocation(Point);
        Pieces = 1;
    }
    EndHover();
    CurrentRoom.reset();
    bFreeLine = true;
    UpdateLineGeometry(Put, Pieces);
}

void SceneElementWorkLine::PutUpdate(FScenePutInfo& Put, bool bShown)
{
    if (!LearnOutline(Put))
        return;
    const UInputModule& Input = *UInputModule::Get();
    const std::vector<const AActor*> Ignored(Put.ActorList.begin(), Put.ActorList.end());
    const std::optional<FHitResult> Hit =
        Input.GetRayHit(Input.GetMouseTraceLine(), {.IgnoredActors = Ignored, .bThroughGlass = true});

    // Over a line of the scene, the moulding follows it; over a room, it runs around it; elsewhere it hangs free.
    if (auto* HitElement = Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
        HitElement && LineWorkOf(HitElement) && IsRegistered(*HitElement))
        return FollowLine(Put, *HitElement, bShown);
    if (const FRoomUnderPoint Under = Hit ? FindRoomUnder(Hit->ImpactPoint) : FRoomUnderPoint{}; Under.Room) {
        if (Under.Room == CurrentRoom && Under.Height == LineHeight)
            return;
        const std::vector<std::vector<FResourceCurve>> Runs = RoomRuns(Under, ProfileSize.y);
        EndHover();
        CurrentRoom = Under.Room;
        LineHeight = Under.Height;
        bFreeLine = false;
        return SetRoomPieces(Put, Runs, Under.Height, bShown);
    }
    FollowFreeLine(Put, Hit ? Hit->ImpactPoint : Input.GetMouseTraceLine(FreeLineReach).End, bShown);
}

bool SceneElementWorkLine::PutConfirm(FScenePutInfo& Put)
{
    AElementActor* Hovered = HoverLine.Get();
    if (!Hovered) {
        CurrentRoom.reset();
        bFreeLine = false;
        OutlineData.clear();
        EmptyPool();
        return false;
    }
    IElementLineWork& Line = *LineWorkOf(Hovered);
    if (Line.IsEqualOutline(OutlineData))
        return true;
    std::vector<FHomeLineWork> Works(1);
    Works.front().LineWork = &Line;
    Line.SetOutline(OutlineData);
    Works.front().ReadyCache(false);
    ComputeGeometry(ScriptIDsOf(Put), Works);
    // The new profile is no undo step, but the solution has changed: saving must not pass it by.
    if (UStackModule* Stack = UStackModule::Get())
        Stack->MarkUnrecordedChange();
    EndHover();
    for (const FScenePutElement& Entry : Put.ElementList)
        RemoveUnregistered(Entry.Actor.Get());
    Put.ElementList.clear();
    Put.ActorList.clear();
    CurrentRoom.reset();
    bFreeLine = false;
    OutlineData.clear();
    EmptyPool();
    return true;
}

const AElementActor* SceneElementWorkLine::Reprofiled() const
{
    const AElementActor* Hovered = HoverLine.Get();
    const IElementLineWork* Line = dynamic_cast<const IElementLineWork*>(Hovered);
    return Line && !Line->IsEqualOutline(OutlineData) ? Hovered : nullptr;
}

void SceneElementWorkLine::EmptyPool()
{
    for (const WeakObject<AElementActor>& Spare : std::exchange(SparePool, {}))
        RemoveUnregistered(Spare.Get());
}

void SceneElementWorkLine::PutCancel()
{
    EndHover();
    CurrentRoom.reset();
    bFreeLine = false;
    OutlineData.clear();
    ProfileSize = FVector2D(0);
    EmptyPool();
}
