#include "Module/SceneTool/SceneToolHandles.h"

#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/PlayerController.h"

namespace {

// In the collision root's units: how far inside its radius a ring can be hit.
constexpr double RingHitBand = 10;

FGizmoPlane PlaneThrough(const FVector& Normal, const FVector& Point)
{
    return {Normal, glm::dot(Normal, Point)};
}

// A vector of squared length exactly 1 stays as it is.
FVector NormalOrZero(const FVector& Vector)
{
    return Math::SizeSquared(Vector) == 1 ? Vector : Math::SafeNormal(Vector);
}

FSceneView GetPlayerView()
{
    const UInputModule* Input = UInputModule::Get();
    const APlayerController* Controller = Input ? Input->GetController() : nullptr;
    return Controller ? Controller->GetSceneView() : FSceneView();
}

} // namespace

FVector ISceneToolDragInterface::GetAxisVector(int Axes)
{
    if (Axes < GizmoAxis::X || Axes > GizmoAxis::XYZ)
        return FVector(0);
    return {(Axes & GizmoAxis::X) ? 1 : 0, (Axes & GizmoAxis::Y) ? 1 : 0, (Axes & GizmoAxis::Z) ? 1 : 0};
}

FVector ISceneToolDragInterface::GetAxisVector() const
{
    return GetAxisVector(HandleAxes);
}

FVector ISceneToolDragInterface::ConstrainDelta(const FVector& Delta) const
{
    if (Delta == FVector(0))
        return Delta;
    return Delta * GetAxisVector();
}

FTransform ISceneToolDragInterface::GetParentTransform() const
{
    const USceneComponent* Parent = const_cast<ISceneToolDragInterface*>(this)->GetHandleComponent().GetAttachParent();
    return Parent ? Parent->GetComponentTransform() : FTransform();
}

FVector ISceneToolDragInterface::ToParentLocal(const FVector& WorldPoint) const
{
    const FTransform Parent = GetParentTransform();
    const FVector Scale = Parent.Scale3D;
    const FVector Offset = WorldPoint - Parent.Translation;
    const FVector Scaled{Scale.x != 0 ? Offset.x / Scale.x : 0, Scale.y != 0 ? Offset.y / Scale.y : 0,
                         Scale.z != 0 ? Offset.z / Scale.z : 0};
    return glm::inverse(Parent.Rotation) * Scaled;
}

FVector ISceneToolDragInterface::GetViewDirection()
{
    return GetPlayerView().Rotation.GetForwardVector();
}

FVector ISceneToolDragInterface::GetViewLocation()
{
    return GetPlayerView().Location;
}

FVector USceneToolBoxComponent::ConstrainDelta(const FVector& Delta) const
{
    if (Delta == FVector(0))
        return Delta;
    const FQuat Rotation = GetParentTransform().Rotation;
    return Rotation * ((glm::inverse(Rotation) * Delta) * GetAxisVector());
}

bool USceneToolBoxComponent::AcceptsHit(const FVector& Point) const
{
    const bool bScalePlane =
        GizmoMode == GizmoMode::Scale &&
        (HandleAxes == GizmoAxis::XY || HandleAxes == GizmoAxis::XZ || HandleAxes == GizmoAxis::YZ);
    if (!bScalePlane)
        return true;
    // The plane handle of the scale mode is the triangle in the corner, not the whole square.
    const FVector Local = glm::abs(ToParentLocal(Point));
    const FVector Extent = GetUnscaledBoxExtent();
    return Local.x + Local.y + Local.z <= Extent.x + Extent.y + Extent.z;
}

FGizmoPlane USceneToolBoxComponent::GetDragPlane() const
{
    return PlaneThrough(GetDragPlaneNormal(), GetComponentLocation());
}

void USceneToolBoxComponent::SetHandleExtent(const FVector& Extent, bool /*bUpdateOverlaps*/)
{
    SetBoxExtent(Extent);
    const FVector Mask = HandleAxes == GizmoAxis::XYZ ? FVector(0) : GetAxisVector();
    SetRelativeLocation(Extent * Mask);
}

FVector USceneToolBoxComponent::GetDragPlaneNormal() const
{
    const FQuat Rotation = GetParentTransform().Rotation;
    const FVector X = Rotation * Math::Forward, Y = Rotation * Math::Right, Z = Rotation * Math::Up;
    switch (HandleAxes) {
    case GizmoAxis::XY:
        return Z;
    case GizmoAxis::XZ:
        return Y;
    case GizmoAxis::YZ:
        return X;
    case GizmoAxis::X:
    case GizmoAxis::Y:
    case GizmoAxis::Z: {
        // The plane that holds the axis and turns towards the camera as far as it can.
        const FVector Axis = HandleAxes == GizmoAxis::X ? X : HandleAxes == GizmoAxis::Y ? Y : Z;
        const FVector C = GetViewLocation();
        const FVector P = GetComponentLocation();
        const FVector A = P + Axis;
        const FVector Side = NormalOrZero(glm::cross(P - C, A - C));
        const FVector B = P + Side;
        return NormalOrZero(glm::cross(P - B, A - B));
    }
    default:
        return GetViewDirection();
    }
}

USceneToolRotateComponent::USceneToolRotateComponent()
{
    bCanEverTick = true;
}

bool USceneToolRotateComponent::AcceptsHit(const FVector& Point) const
{
    const double Inside = HandleScale - glm::length(ToParentLocal(Point));
    return Inside >= 0 && Inside <= RingHitBand;
}

void USceneToolRotateComponent::SetHandleExtent(const FVector& Size, bool /*bUpdateOverlaps*/)
{
    const FVector Half = double{HandleScale} * Size * 0.5;
    SetBoxExtent(glm::abs(Half));
    SetRelativeLocation(Half);
}

FVector USceneToolRotateComponent::GetDragPlaneNormal() const
{
    const FQuat Rotation = GetParentTransform().Rotation;
    switch (HandleAxes) {
    case GizmoAxis::X:
        return Rotation * Math::Forward;
    case GizmoAxis::Y:
        return Rotation * Math::Right;
    case GizmoAxis::Z:
        return Rotation * Math::Up;
    default:
        return GetViewDirection();
    }
}

FVector USceneToolRotateComponent::GetPlaneAxes() const
{
    switch (HandleAxes) {
    case GizmoAxis::X:
        return {0, 1, 1};
    case GizmoAxis::Y:
        return {1, 0, 1};
    case GizmoAxis::Z:
        return {1, 1, 0};
    default:
        return FVector(0);
    }
}

void USceneToolRotateComponent::TickComponent(float /*DeltaTime*/)
{
    USceneToolModule* Tools = USceneToolModule::Get();
    const ASceneToolGizmo* Gizmo = Tools ? Tools->GetGizmo() : nullptr;
    if (!Gizmo || !Gizmo->IsActive())
        return;
    const bool bNowHome = UInputModule::Get() && UInputModule::Get()->GetNowWorkType() == EInputWorkType::Home;
    if (bNowHome != bHomeView) {
        bHomeView = bNowHome;
        FacingAxes = FVector(0);
    }
    FVector Axes = GetPlaneAxes();
    if (bHomeView) {
        // The plan turns the ring about Z alone; its quarter that faces the camera lies up and to the right on the
        // screen, as the plan's own Y runs down it.
        if (HandleAxes != GizmoAxis::Z || Math::IsNearlyEqual(Axes, FacingAxes))
            return;
        FacingAxes = Axes;
        SetHandleExtent({Axes.x, -Axes.y, Axes.z}, true);
        return;
    }
    const FTransform Parent = GetParentTransform();
    const FVector Towards = Math::SafeNormal(Parent.Translation - GetViewLocation());
    const FVector ParentAxes[] = {Parent.Rotation * Math::Forward, Parent.Rotation * Math::Right,
                                  Parent.Rotation * Math::Up};
    for (int Axis = 0; Axis < 3; ++Axis)
        if (glm::dot(ParentAxes[Axis], Towards) > 0)
            Axes[Axis] = -Axes[Axis];
    if (Math::IsNearlyEqual(Axes, FacingAxes))
        return;
    FacingAxes = Axes;
    SetHandleExtent(Axes, true);
}

FGizmoPlane USceneToolSphereComponent::GetDragPlane() const
{
    return PlaneThrough(GetViewDirection(), GetComponentLocation());
}
