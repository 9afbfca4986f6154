#include "ModuleBase/Element/Mesh/ElementBoundingBox.h"

#include "ModuleBase/Element/ElementActor.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "Platform/World/Components/ShapeComponents.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

// In cm: what a box gives way by, so that it can slide along what it touches.
constexpr double Slack = 1;
// In cm: a shorter move along an axis counts as none.
constexpr double StillDistance = 0.01;
// A box clings to what is within this share of its half size; a flat one to what is within BoxStep cm.
constexpr double BoxRatio = 0.4;
constexpr double BoxStep = 10;

constexpr float OutlineInterval = 1;
constexpr FLinearColor OutlineColor{1, 0, 1};

} // namespace

FChannelSet IElementBoundingBox::GetTraceObjectTypes()
{
    using enum ECollisionChannel;
    return {WorldStatic, WorldDynamic, Element, RoomPick, AssistSign};
}

void IElementBoundingBox::BoundingBoxInit(AElementActor& Owner, const FBox& Bounds)
{
    BoxOwner = &Owner;
    RayBox = Owner.NewElementComponent<UBoxComponent>();
    RayBox->SetCollisionObjectType(ECollisionChannel::ElementBox);
    FitToBox(Bounds);
}

void IElementBoundingBox::FitToBox(const FBox& Bounds)
{
    RayBox->SetRelativeLocation(Bounds.GetCenter());
    RayBox->SetBoxExtent(Bounds.GetExtent());
}

void IElementBoundingBox::AddOffset(const FVector& Offset, bool bResolveOverlap, const ActorList& Ignored,
                                    bool bShowBox)
{
    if (!Math::IsFinite(Offset))
        return;
    if (!bRayBoxShown)
        DragTarget = RayBox->GetComponentLocation();
    DragTarget += Offset;
    if (bResolveOverlap)
        MoveAsFarAsFree(Ignored);
    else
        SetElementLocation(DragTarget);
    SetRayBoxVisible(bShowBox);
    if (bShowBox)
        DrawDragOutline();
}

void IElementBoundingBox::MoveAsFarAsFree(const ActorList& Ignored)
{
    FVector Reached = DragTarget;
    if (IsBoxOverlapping(DragTarget, Ignored, Slack)) {
        const FVector Current = RayBox->GetComponentLocation();
        if (IsBoxOverlapping(Current, Ignored, Slack))
            return;
        Reached = FindFreeLocation(Current, DragTarget, Ignored).value_or(DragTarget);
    }
    SetElementLocation(AdjustLocation(Reached, Ignored));
}

void IElementBoundingBox::SetElementLocation(const FVector& Location)
{
    const FVector Centre = RayBox->GetRelativeTransform().Translation * BoxOwner->ScaleParam->Value;
    AElementActor::OfferValue(*BoxOwner->LocationParam, Location - RayBox->GetComponentTransform().Rotation * Centre);
}

bool IElementBoundingBox::IsBoxOverlapping(const FVector& Location, const ActorList& Ignored, double Shrink) const
{
    return BoxSweep(Location, Location, RayBox->GetScaledBoxExtent() - Shrink, Ignored).has_value();
}

std::optional<FVector> IElementBoundingBox::FindFreeLocation(const FVector& From, const FVector& To,
                                                             const ActorList& Ignored) const
{
    if (Math::IsNearlyEqual(From, To))
        return std::nullopt;
    // The box's axes are its own, so the way is looked at as the box sees it.
    const FVector Way = glm::inverse(RayBox->GetComponentTransform().Rotation) * (To - From);
    const FVector StillAxes(glm::lessThan(glm::abs(Way), FVector(StillDistance)));
    return BoxSweep(From, To, RayBox->GetScaledBoxExtent() - StillAxes * Slack, Ignored);
}

std::optional<FVector> IElementBoundingBox::BoxSweep(const FVector& Start, const FVector& End, const FVector& HalfSize,
                                                     const ActorList& Ignored) const
{
    const auto Shape = FCollisionShape::Box(glm::max(HalfSize, 0.0), RayBox->GetComponentTransform().Rotation);
    auto Query = FCollisionQuery::ByObjectTypes(GetTraceObjectTypes());
    Query.Ignoring(BoxOwner).IgnoringAll(Ignored);
    const std::optional<FHitResult> Hit = BoxOwner->GetWorld()->SweepSingle(Start, End, Shape, Query);
    return Hit ? std::optional(Hit->Location) : std::nullopt;
}

FVector IElementBoundingBox::AdjustLocation(const FVector& Location, const ActorList& Ignored) const
{
    const FVector Adjusted = ResolveOverlap(Location, glm::bvec3(true), Ignored);
    return Math::IsNearlyEqual(Adjusted, Location) ? Location : Adjusted;
}

FVector IElementBoundingBox::ResolveOverlap(const FVector& Location, glm::bvec3 FreeAxes,
                                            const ActorList& Ignored) const
{
    const FVector Reach = RayBox->GetScaledBoxExtent() * BoxRatio;
    for (int Axis = 0; Axis < 3; ++Axis) {
        if (!FreeAxes[Axis])
            continue;
        FVector Step(0);
        Step[Axis] = Reach[Axis] > 0 ? Reach[Axis] : BoxStep;
        for (const FVector& To : {Location + Step, Location - Step}) {
            if (const std::optional<FVector> Stop = FindFreeLocation(Location, To, Ignored)) {
                FreeAxes[Axis] = false;
                return ResolveOverlap(*Stop, FreeAxes, Ignored);
            }
        }
    }
    return Location;
}

void IElementBoundingBox::SetRayBoxVisible(bool bVisible)
{
    if (std::exchange(bRayBoxShown, bVisible) == bVisible)
        return;
    if (!bVisible) {
        RayBoxCall.Stop();
        OutlineComponent->Flush();
        return;
    }
    if (!OutlineComponent) {
        OutlineComponent = BoxOwner->NewElementComponent<ULineBatchComponent>();
        OutlineComponent->bHelper = true;
    }
    if (!RayBoxCall.Restart())
        RayBoxCall = CallLater(Delay::Seconds(OutlineInterval).Looping(), {BoxOwner, [this] { DrawDragOutline(); }});
}

void IElementBoundingBox::DrawDragOutline()
{
    OutlineComponent->Flush();
    if (!bRayBoxShown || Math::IsNearlyEqual(DragTarget, RayBox->GetComponentLocation()))
        return;
    // Each bit of a corner's number is its side on one axis.
    const FTransform Placed{RayBox->GetComponentTransform().Rotation, DragTarget, RayBox->GetScaledBoxExtent()};
    const auto CornerAt = [&](int Corner) {
        return Placed.TransformPosition({Corner & 1 ? 1 : -1, Corner & 2 ? 1 : -1, Corner & 4 ? 1 : -1});
    };
    for (int Corner = 0; Corner < 8; ++Corner)
        for (const int Bit : {1, 2, 4})
            if (!(Corner & Bit))
                OutlineComponent->DrawLine(CornerAt(Corner), CornerAt(Corner | Bit), OutlineColor,
                                           EDepthGroup::Foreground);
}
