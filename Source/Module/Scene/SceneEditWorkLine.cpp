#include "Module/Scene/SceneEditWorkLine.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeRoomCache.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Scene/SceneWorkRecords.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Geometry.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "Platform/World/World.h"

namespace {

// In cm: the radius of the ball about a handle that the pointer picks, and the size of its drawn cross.
constexpr double HandleRadius = 10;
constexpr double RayLength = 999'999;
// A path whose last end lies this near, squared, to its first start is closed.
constexpr double ClosedSquared = 1.0;
// A move of less than this, squared, is not sent.
constexpr double MinMoveSquared = 1.0;
constexpr float HandleThickness = 3;
constexpr float PathThickness = 1;
constexpr FLinearColor ActiveColor{0, 1, 0, 1};
constexpr FLinearColor MiddleColor{1, 1, 0, 1};
constexpr FLinearColor CornerColor{0, 0, 1, 1};
constexpr FLinearColor PathColor{0, 0, 1, 1};

// As the drag's direction: exact unit vectors stay, tiny ones give zero.
FVector DragNormal(const FVector& Vector)
{
    const double Squared = Math::SizeSquared(Vector);
    if (Squared == 1.0)
        return Vector;
    return Squared < Math::SmallNumber ? FVector(0) : Vector / std::sqrt(Squared);
}

double PlanDistanceSquared(const FVector& A, const FVector& B)
{
    const FVector2D Gap = FVector2D(A) - FVector2D(B);
    return glm::dot(Gap, Gap);
}

// Offsets are in the element's own units, which its Scale stretches.
FVector Unscaled(const FVector& Offset, const IElementLineWork* Line)
{
    const FVector Scale = Line ? Line->GetElementScale() : FVector(1);
    FVector Result = Offset;
    for (int Axis = 0; Axis < 3; ++Axis)
        if (std::abs(Scale[Axis]) > Math::SmallNumber)
            Result[Axis] /= Scale[Axis];
    return Result;
}

UTypeScriptChannelElement* Channel()
{
    return UTypeScriptChannelElement::Get();
}

} // namespace

void ASceneEditWorkActorLine::BeginPlay()
{
    AActor::BeginPlay();
    bCanEverTick = false;
    auto* Root = CreateComponent<USceneComponent>();
    SetRootComponent(Root);
    Root->RegisterComponent();
    LineBatch = CreateComponent<ULineBatchComponent>();
    LineBatch->bHelper = true;
    LineBatch->AttachToComponent(Root);
    LineBatch->RegisterComponent();
    LineBatch->SetCollisionProfileName("AssistSign");
}

void ASceneEditWorkActorLine::InitEditor(AElementActor* Actor)
{
    Element = dynamic_cast<IElementLineWork*>(Actor) ? Actor : nullptr;
    if (!Element)
        Log(ELogLevel::Error, "a line editor for what is no moulding");
}

IElementLineWork* ASceneEditWorkActorLine::GetLineWork() const
{
    return dynamic_cast<IElementLineWork*>(Element.Get());
}

void ASceneEditWorkActorLine::UpdateEditor()
{
    if (!LineBatch)
        return;
    LineBatch->Flush();
    const AElementActor* Edited = Element.Get();
    const IElementLineWork* Line = GetLineWork();
    if (!Edited || !Line) {
        HandlePoints.clear();
        return;
    }
    TSID = Edited->GetTSID();
    std::vector<FSceneEditWorkLineByGetDrag> List{{TSID, {}}};
    if (UTypeScriptChannelElement* Script = Channel())
        Script->OnGetLineDrag.ExecuteIfBound(List);
    HandlePoints = std::move(List.front().PointList);

    const std::vector<FResourceCurve>& Curves = Line->GetCurves();
    const bool bClosed =
        Curves.size() >= 2 && Math::SizeSquared(Curves.back().End - Curves.front().Start) < ClosedSquared;
    // Lines with no life time stay until the next flush: the handles are drawn anew only when they change.
    const auto Draw = [this](const FVector& From, const FVector& To, const FLinearColor& Color, float Thickness) {
        LineBatch->DrawLine(From, To, Color, EDepthGroup::Foreground, Thickness);
    };
    for (std::size_t Index = 0; Index < HandlePoints.size(); ++Index) {
        const FVector& Point = HandlePoints[Index];
        const FLinearColor& Color = static_cast<int>(Index) == ActiveIndex ? ActiveColor
                                    : Index % 2 == 1                       ? MiddleColor
                                                                           : CornerColor;
        const FVector Top = Point + FVector(0, 0, HandleRadius);
        Draw(Point, Top, Color, HandleThickness);
        Draw(Top - FVector(HandleRadius, 0, 0), Top + FVector(HandleRadius, 0, 0), Color, HandleThickness);
        Draw(Top - FVector(0, HandleRadius, 0), Top + FVector(0, HandleRadius, 0), Color, HandleThickness);
        if (Index > 0)
            Draw(HandlePoints[Index - 1], Point, PathColor, PathThickness);
    }
    if (bClosed && HandlePoints.size() > 1)
        Draw(HandlePoints.back(), HandlePoints.front(), PathColor, PathThickness);
}

SceneEditWorkLine::~SceneEditWorkLine()
{
    Clear();
}

ASceneEditWorkActorLine* SceneEditWorkLine::FindActor(const QString& Key) const
{
    const auto* Found = FindValue(ActorMap, Key);
    return Found ? Found->Get() : nullptr;
}

void SceneEditWorkLine::Clear()
{
    for (const auto& [Key, Actor] : ActorMap)
        if (ASceneEditWorkActorLine* Editor = Actor.Get())
            Editor->Destroy();
    ActorMap.clear();
    RemovalList.clear();
    ActiveActor = nullptr;
}

void SceneEditWorkLine::SelectBegin()
{
    if (ASceneEditWorkActorLine* Active = ActiveActor.Get())
        Active->ActiveIndex = -1;
    ActiveActor = nullptr;
    RemovalList.clear();
    for (const auto& [Key, Actor] : ActorMap)
        RemovalList.push_back(Key);
}

void SceneEditWorkLine::SelectAdd(const QString& Key, AElementActor* Actor, EElementActorType /*Type*/)
{
    if (FindActor(Key)) {
        std::erase_if(RemovalList, [&Key](const QString& Each) { return Each.compare(Key, Qt::CaseInsensitive) == 0; });
        return;
    }
    const USceneModule* Scene = USceneModule::Get();
    UWorld* World = Scene ? Scene->GetWorld() : nullptr;
    if (!World)
        return;
    auto* Editor = World->SpawnActor<ASceneEditWorkActorLine>();
    ActorMap[Key] = Editor;
    Editor->InitEditor(Actor);
}

void SceneEditWorkLine::SelectEnd()
{
    for (const QString& Key : RemovalList) {
        if (ASceneEditWorkActorLine* Editor = FindActor(Key))
            Editor->Destroy();
        ActorMap.erase(Key);
    }
    RemovalList.clear();
    Refresh();
}

void SceneEditWorkLine::Refresh()
{
    for (const auto& [Key, Actor] : ActorMap)
        if (ASceneEditWorkActorLine* Editor = Actor.Get())
            Editor->UpdateEditor();
}

bool SceneEditWorkLine::HoverTest(const FVector& Origin, const FVector& Direction)
{
    for (const auto& [Key, Actor] : ActorMap) {
        ASceneEditWorkActorLine* Editor = Actor.Get();
        if (!Editor)
            continue;
        int Best = -1;
        double BestScore = 0;
        for (std::size_t Index = 0; Index < Editor->HandlePoints.size(); ++Index) {
            const FVector& Point = Editor->HandlePoints[Index];
            const double Along = glm::dot(Point - Origin, Direction);
            const double Aside = Math::SizeSquared(Origin - Point) - Along * Along;
            const double Inside = HandleRadius * HandleRadius - Aside;
            if (Inside < 0)
                continue;
            const double T = (Along - std::sqrt(Inside)) / RayLength;
            if (T < 0 || T > 1)
                continue;
            const double Score = std::sqrt(std::max(Aside, 0.0));
            if (Best < 0 || Score < BestScore) {
                Best = static_cast<int>(Index);
                BestScore = Score;
            }
        }
        if (Best < 0)
            continue;
        if (ActiveActor.Get() != Editor) {
            if (ASceneEditWorkActorLine* Former = ActiveActor.Get()) {
                Former->ActiveIndex = -1;
                Former->UpdateEditor();
            }
            ActiveActor = Editor;
            Editor->ActiveIndex = Best;
            Editor->UpdateEditor();
        }
        return true;
    }
    if (ASceneEditWorkActorLine* Former = ActiveActor.Get()) {
        Former->ActiveIndex = -1;
        Former->UpdateEditor();
    }
    ActiveActor = nullptr;
    return false;
}

FVector SceneEditWorkLine::SnapPoint(const ASceneEditWorkActorLine& Actor, const FVector& Hit) const
{
    const UInputModule* Input = UInputModule::Get();
    const UHomeModule* Home = UHomeModule::Get();
    const LayerPtr Layer = Home ? Home->LayerManager->GetLayerAtHeight(static_cast<float>(PlaneDistance)) : LayerPtr{};
    if ((Input && Input->IsKeyDown(EKeys::LeftShift)) || !Layer)
        return Hit;
    constexpr double Reach = SnapDistance * SnapDistance;
    // The handle itself is snapped; the cursor keeps its grab offset from it.
    const FVector Handle = Hit - GrabOffset;
    if (Actor.ActiveIndex % 2 == 0) {
        for (const std::shared_ptr<FHomeRoomCache>& Room : Layer->RoomCaches) {
            std::vector<FVector> Candidates;
            for (const FResourceCurve& Curve : Room->CurveList)
                if (!Curve.bArc)
                    Candidates.push_back(Curve.End);
            for (const FHomeRoomHoleCache& Hole : Room->HoleList) {
                Candidates.push_back(Hole.Curve.Start);
                Candidates.push_back(Hole.Curve.End);
            }
            for (const FVector& Candidate : Candidates)
                if (PlanDistanceSquared(Candidate, Handle) < Reach)
                    return FVector(Candidate.x, Candidate.y, Handle.z) + GrabOffset;
        }
        return Hit;
    }
    const FVector2D Way = FVector2D(Constraint) * RayLength;
    FVector Result = Handle;
    const FVector2D OnLine =
        Geometry::NearestPointOnSegment(FVector2D(Handle), FVector2D(Start) - Way, FVector2D(Start) + Way);
    Result.x = OnLine.x;
    Result.y = OnLine.y;
    for (const std::shared_ptr<FHomeRoomCache>& Room : Layer->RoomCaches)
        for (const FResourceCurve& Curve : Room->CurveList) {
            if (Curve.bArc)
                continue;
            const FVector2D Near =
                Geometry::NearestPointOnSegment(FVector2D(Result), FVector2D(Curve.Start), FVector2D(Curve.End));
            if (glm::dot(Near - FVector2D(Result), Near - FVector2D(Result)) < Reach)
                return FVector(Near.x, Near.y, Result.z) + GrabOffset;
        }
    return Result + GrabOffset;
}

void SceneEditWorkLine::SendMove(ASceneEditWorkActorLine& Actor, int Index, const FVector& Offset, bool bGeometry)
{
    IElementLineWork* Line = Actor.GetLineWork();
    std::vector<FSceneEditWorkLineByMoveDrag> List(1);
    List.front().TSID = Actor.TSID;
    List.front().bHaveGetGeometry = bGeometry;
    List.front().UpdateMap[Index] = Unscaled(Offset, Line);
    if (UTypeScriptChannelElement* Script = Channel())
        Script->OnMoveLineDrag.ExecuteIfBound(List);
    if (bGeometry && Line)
        Line->SetGeometry(List.front().Geometry);
    Actor.UpdateEditor();
}

void SceneEditWorkLine::MarkChanged()
{
    if (UStackModule* Stack = UStackModule::Get())
        Stack->MarkUnrecordedChange();
}

bool SceneEditWorkLine::DragPoint(const FVector& Origin, const FVector& Direction, int Phase)
{
    ASceneEditWorkActorLine* Actor = ActiveActor.Get();
    if (!Actor)
        return false;
    const int Index = Actor->ActiveIndex;
    const std::vector<FVector>& Points = Actor->HandlePoints;
    if (Index < 0 || Index >= static_cast<int>(Points.size()))
        return true;
    if (Phase == 0) {
        Start = Points[Index];
        PlaneNormal = FVector(0, 0, 1);
        PlaneDistance = Start.z;
    }
    const FVector Ray = Direction * RayLength;
    const double Across = glm::dot(Ray, PlaneNormal);
    if (std::abs(Across) < Math::SmallNumber)
        return true;
    const FVector Hit = Origin + Ray * ((PlaneDistance - glm::dot(Origin, PlaneNormal)) / Across);
    if (!Math::IsFinite(Hit))
        return true;
    if (Phase == 0) {
        Last = Hit;
        GrabOffset = Hit - Start;
        if (Index % 2 == 1 && Index + 1 < static_cast<int>(Points.size())) {
            const FVector Along = Points[Index + 1] - Points[Index - 1];
            Constraint = DragNormal(FVector(-Along.y, Along.x, 0));
        }
        return true;
    }
    const FVector Target = SnapPoint(*Actor, Hit);
    if (Phase == 1) {
        if (Math::SizeSquared(Target - Last) < MinMoveSquared)
            return true;
        SendMove(*Actor, Index, Target - Last, false);
        Last = Target;
        return true;
    }
    SendMove(*Actor, Index, Target - Last, true);
    Last = Target;
    MarkChanged();
    // Measured from where the cursor held the handle, so that a typed length puts the handle exactly there.
    auto Request = std::make_shared<LineDragLengthRequest>();
    Request->EditActor = Actor;
    Request->HandleIndex = Index;
    Request->Length = static_cast<float>(glm::length(Last - (Start + GrabOffset)) * 10);
    Request->OnCommit.Bind(this, [this, Asked = std::weak_ptr(Request)] { LengthCommit(Asked.lock()); });
    PendingRequest = Request;
    if (USceneModule* Scene = USceneModule::Get())
        Scene->OnLineLengthRequest.ExecuteIfBound(Request);
    return true;
}

void SceneEditWorkLine::CancelDrag()
{
    ASceneEditWorkActorLine* Actor = ActiveActor.Get();
    if (!Actor || Actor->ActiveIndex < 0 || Actor->ActiveIndex >= static_cast<int>(Actor->HandlePoints.size()))
        return;
    // The moves sent so far are taken back by one of the opposite way.
    const FVector Grabbed = Start + GrabOffset;
    SendMove(*Actor, Actor->ActiveIndex, Grabbed - Last, true);
    Last = Grabbed;
}

void SceneEditWorkLine::LengthCommit(const std::shared_ptr<LineDragLengthRequest>& Request)
{
    // An answer to a question that a later drag has replaced moves nothing.
    if (!Request || Request != PendingRequest)
        return;
    PendingRequest.reset();
    if (!Request->bConfirmed)
        return;
    ASceneEditWorkActorLine* Actor = Request->EditActor.Get();
    if (!Actor || !std::isfinite(Request->Length))
        return;
    const FVector Grabbed = Start + GrabOffset;
    const FVector Target = Grabbed + DragNormal(Last - Grabbed) * (static_cast<double>(Request->Length) * 0.1);
    SendMove(*Actor, Request->HandleIndex, Target - Last, true);
    Last = Target;
    MarkChanged();
}
