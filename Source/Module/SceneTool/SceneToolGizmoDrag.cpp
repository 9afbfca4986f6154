#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Mesh/ElementBoundingBox.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Input/Keys.h"

namespace {

// Degrees of one notch of the wheel.
constexpr float WheelStep = 10;

const std::vector<AElementActor*>& Selection()
{
    static const std::vector<AElementActor*> None;
    const UOutlineModule* Outline = UOutlineModule::Get();
    return Outline ? Outline->GetSelectActorList() : None;
}

FQuat SafeNormalized(const FQuat& Rotation)
{
    const double Squared = glm::dot(Rotation, Rotation);
    return Squared >= Math::SmallNumber ? Rotation / std::sqrt(Squared) : FQuat(1, 0, 0, 0);
}

// The shortest turn that takes one unit vector to another; half a turn about some perpendicular for opposite ones.
FQuat FindBetween(const FVector& From, const FVector& To)
{
    const double Dot = glm::dot(From, To);
    if (Dot < -1 + 1e-9) {
        FVector Axis = glm::cross(Math::Forward, From);
        if (Math::SizeSquared(Axis) < Math::SmallNumber)
            Axis = glm::cross(Math::Right, From);
        return glm::angleAxis(Math::Pi, Math::SafeNormal(Axis));
    }
    const FVector Axis = glm::cross(From, To);
    return SafeNormalized(FQuat(1 + Dot, Axis.x, Axis.y, Axis.z));
}

FVector NormalIfLong(const FVector& Vector)
{
    return Math::SizeSquared(Vector) > Math::SmallNumber ? glm::normalize(Vector) : Vector;
}

// The largest corner of the element's shapes, in its own unscaled space.
FVector GetLocalMaxCorner(const AElementActor& Element)
{
    const FTransform ActorTransform = Element.GetActorTransform();
    FBox Bounds;
    for (const USceneComponent* Component : Element.GetComponents<USceneComponent>()) {
        const FBox Local = Component->GetLocalBounds();
        if (!Local.bIsValid)
            continue;
        const FTransform InActor = Component->GetComponentTransform().RelativeTo(ActorTransform);
        Bounds += TransformBox(InActor.ToMatrix(), Local);
    }
    return Bounds.bIsValid ? Bounds.Max : FVector(0);
}

bool IsAltDown()
{
    return UInputModule::Get() && UInputModule::Get()->IsKeyDown(EKeys::LeftAlt);
}

} // namespace

FVector ASceneToolGizmo::IntersectMouseRay(const FGizmoPlane& Plane) const
{
    const FTraceLine Line = UInputModule::Get()->GetMouseTraceLine(FTraceLine::FullLength);
    const FVector Along = Line.End - Line.Start;
    const double T = (Plane.W - glm::dot(Plane.Normal, Line.Start)) / glm::dot(Plane.Normal, Along);
    return Line.Start + T * Along;
}

void ASceneToolGizmo::_BeginHandleDrag()
{
    if (!HoverHandle)
        return;
    DragPlane = HoverHandle->GetDragPlane();
    switch (HoverHandle->GizmoMode) {
    case GizmoMode::Rotate:
        State->OrthoAngle = 0;
        State->RotationDelta = 0;
        LastPoint = NormalIfLong(IntersectMouseRay(DragPlane) - CollisionRootComponent->GetComponentLocation());
        break;
    case GizmoMode::Scale:
        ScaleRemainder = 0;
        [[fallthrough]];
    default:
        LastPoint = IntersectMouseRay(DragPlane);
        break;
    }
    if (IsOrthographicView())
        OnOrthoDragStart.Broadcast();
}

void ASceneToolGizmo::_DragHandle()
{
    if (!HoverHandle)
        return;
    switch (HoverHandle->GizmoMode) {
    case GizmoMode::Move:
        DragTranslate(*HoverHandle);
        break;
    case GizmoMode::Rotate:
        DragRotate();
        break;
    case GizmoMode::Scale:
        DragScale(*HoverHandle);
        break;
    default:
        break;
    }
}

void ASceneToolGizmo::DragTranslate(const ISceneToolDragInterface& Handle)
{
    if (Selection().empty())
        return;
    const FVector Point = IntersectMouseRay(DragPlane);
    if (!Math::IsFinite(Point))
        return;
    FVector Delta = Handle.ConstrainDelta(Point - LastPoint);
    if (Delta == FVector(0))
        return;
    const float Step = GetLockStep();
    const double Length = glm::length(Delta);
    if (Length < Step)
        return;
    // Whole steps exactly, so that the elements stay on the step's grid.
    if (Step > 0.001f)
        Delta *= Step * std::floor(Length / Step) / Length;
    const bool bAgainstOthers = IsAltDown();
    for (AElementActor* Element : Selection()) {
        if (auto* Box = dynamic_cast<IElementBoundingBox*>(Element)) {
            if (bAgainstOthers)
                Box->AddOffset(Delta, true, {this}, true);
            else
                Box->AddOffset(Delta, false, {}, false);
        } else if (Math::IsFinite(Delta)) {
            AElementActor::OfferValue(*Element->LocationParam, Element->LocationParam->Value + Delta);
        }
    }
    // What snapping cut off is dropped.
    LastPoint = Point;
}

void ASceneToolGizmo::DragRotate()
{
    const FVector Centre = CollisionRootComponent->GetComponentLocation();
    const FVector Direction = NormalIfLong(IntersectMouseRay(DragPlane) - Centre);
    if (!Math::IsFinite(Direction) || Math::IsNearlyEqual(Direction, LastPoint))
        return;
    FQuat Turn = FindBetween(LastPoint, Direction);
    const float Angle = static_cast<float>(glm::degrees(2 * std::acos(std::clamp(Turn.w, -1.0, 1.0))));
    const float Step = GetLockStep();
    if (Angle == 0 || Angle < Step)
        return;
    FVector Reached = Direction;
    if (Step > 0.1f) {
        const FVector Axis = Math::SafeNormal(FVector(Turn.x, Turn.y, Turn.z));
        const double Kept = Angle - std::fmod(Angle, Step);
        Reached = NormalIfLong(glm::angleAxis(glm::radians(Kept), Axis) * LastPoint);
        Turn = FindBetween(LastPoint, Reached);
    }
    // The drawn arc follows the turn about the ring's own axis, with its sign.
    const FVector TurnAxis(Turn.x, Turn.y, Turn.z);
    const double Signed = glm::degrees(2 * std::acos(std::clamp(Turn.w, -1.0, 1.0)));
    State->RotationDelta += static_cast<float>(glm::dot(TurnAxis, DragPlane.Normal) >= 0 ? Signed : -Signed);
    _ApplyRotation(Turn);
    LastPoint = Reached;
}

void ASceneToolGizmo::DragScale(const ISceneToolDragInterface& Handle)
{
    const std::vector<AElementActor*>& Selected = Selection();
    if (Selected.empty())
        return;
    const AElementActor& First = *Selected.front();
    const FVector Corner = GetLocalMaxCorner(First);
    const FVector Point = IntersectMouseRay(DragPlane);
    if (!Math::IsFinite(Point))
        return;
    const FVector Axes = Handle.GetAxisVector();
    const FVector Local = glm::inverse(CollisionRootComponent->GetComponentTransform().Rotation) * (Point - LastPoint);
    const FVector Along = Axes * Local;
    if (Math::IsNearlyZero(Along))
        return;
    // A flat element has a bound of zero; that axis adds nothing.
    float Change = ScaleRemainder;
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Along[Axis] != 0 && Corner[Axis] != 0)
            Change += static_cast<float>(Along[Axis] / Corner[Axis]);
    if (!std::isfinite(Change))
        return;
    const float Step = GetLockStep();
    if (Step > 0.001f) {
        if (std::abs(Change) < Step) {
            ScaleRemainder = Change;
            LastPoint = Point;
            return;
        }
        ScaleRemainder = std::fmod(Change, Step);
        Change -= ScaleRemainder;
    } else {
        ScaleRemainder = 0;
    }
    const FVector FirstLocation = First.LocationParam->Value;
    for (AElementActor* Element : Selected) {
        const FVector Scale = Element->ScaleParam->Value;
        AElementActor::OfferValue(*Element->ScaleParam, Scale + Axes * double{Change});
        const FVector Location = Element->LocationParam->Value;
        if (Math::IsNearlyEqual(Location, FirstLocation))
            continue;
        // The others spread from the first, or gather towards it, along its scaled axes in their own frame.
        const FQuat Rotation = FRotator::FromEuler(Element->RotateParam->Value).Quaternion();
        const FVector Offset = glm::inverse(Rotation) * (FirstLocation - Location);
        const FVector Correction = -Axes * double{Change} * Offset / Scale;
        if (Math::IsFinite(Correction))
            AElementActor::OfferValue(*Element->LocationParam, Location + Rotation * Correction);
    }
    LastPoint = Point;
}

void ASceneToolGizmo::_ApplyRotation(const FQuat& Rotation)
{
    if (IsOrthographicView()) {
        const float Yaw = static_cast<float>(FRotator::FromQuat(Rotation).Yaw);
        State->OrthoAngle += Yaw;
        if (State->OrthoAngle <= -360 || State->OrthoAngle >= 360)
            State->OrthoAngle = static_cast<float>(Math::ClampAxis(State->OrthoAngle));
        OnOrthoRotate.Broadcast(State->OrthoAngle, Yaw);
        return;
    }
    const FVector Centre = CollisionRootComponent->GetComponentLocation();
    for (AElementActor* Element : Selection()) {
        const FQuat Before = FRotator::FromEuler(Element->RotateParam->Value).Quaternion();
        AElementActor::OfferValue(*Element->RotateParam, FRotator::FromQuat(Rotation * Before).Euler());
        const FVector Location = Element->LocationParam->Value;
        if (Location != Centre)
            AElementActor::OfferValue(*Element->LocationParam, Centre + Rotation * (Location - Centre));
    }
}

void ASceneToolGizmo::WheelRotate(float Wheel)
{
    const std::vector<AElementActor*>& Selected = Selection();
    if (Selected.empty()) {
        WheelSelection.clear();
        WheelRemainder = 0;
        return;
    }
    if (!std::ranges::equal(Selected, WheelSelection)) {
        WheelSelection.assign(Selected.begin(), Selected.end());
        WheelRemainder = 0;
    }
    float Degrees = Wheel * WheelStep;
    const auto Step = LockSteps.find(GizmoMode::Rotate);
    if (IsLocked(GizmoMode::Rotate) && IsActive() && Step != LockSteps.end() && Step->second > 0.1) {
        const float Rest = std::fmod(Degrees + WheelRemainder, static_cast<float>(Step->second));
        Degrees = Degrees + WheelRemainder - Rest;
        WheelRemainder = Rest;
    } else {
        WheelRemainder = 0;
    }
    if (Degrees == 0)
        return;
    _ApplyRotation(FRotator{.Yaw = Degrees}.Quaternion());
    // A turn by the wheel is no undo step, but it is a change to be saved.
    if (UStackModule* Stack = UStackModule::Get(); Stack && !IsOrthographicView())
        Stack->MarkUnrecordedChange();
}
