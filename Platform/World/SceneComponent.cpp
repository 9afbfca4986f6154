#include "Platform/World/SceneComponent.h"

#include "Platform/World/Actor.h"

#include <utility>

USceneComponent::~USceneComponent()
{
    if (AttachParent)
        std::erase(AttachParent->AttachChildren, this);
    for (USceneComponent* Child : AttachChildren)
        Child->AttachParent = nullptr;
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, EAttachmentRule Rule)
{
    for (const USceneComponent* Ancestor = Parent; Ancestor; Ancestor = Ancestor->AttachParent)
        if (Ancestor == this)
            return false;

    if (AttachParent)
        std::erase(AttachParent->AttachChildren, this);
    AttachParent = Parent;
    if (Parent)
        Parent->AttachChildren.push_back(this);
    if (Rule == EAttachmentRule::KeepWorld)
        RelativeTransform = ToRelative(WorldTransform);
    UpdateWorldTransform();
    return true;
}

void USceneComponent::SetRelativeTransform(const FTransform& Transform)
{
    if (!Transform.IsFinite())
        return;
    RelativeTransform = Transform;
    UpdateWorldTransform();
}

void USceneComponent::SetRelativeLocation(const FVector& Location)
{
    SetRelativeTransform({RelativeTransform.Rotation, Location, RelativeTransform.Scale3D});
}

void USceneComponent::SetRelativeRotation(const FRotator& Rotation)
{
    SetRelativeTransform({Rotation.Quaternion(), RelativeTransform.Translation, RelativeTransform.Scale3D});
}

void USceneComponent::SetRelativeScale3D(const FVector& Scale)
{
    SetRelativeTransform({RelativeTransform.Rotation, RelativeTransform.Translation, Scale});
}

void USceneComponent::SetWorldTransform(const FTransform& Transform)
{
    SetRelativeTransform(ToRelative(Transform));
}

void USceneComponent::SetWorldLocation(const FVector& Location)
{
    SetRelativeLocation(ToRelative({.Translation = Location}).Translation);
}

void USceneComponent::SetWorldRotation(const FQuat& Rotation)
{
    SetRelativeTransform(
        {ToRelative({.Rotation = Rotation}).Rotation, RelativeTransform.Translation, RelativeTransform.Scale3D});
}

void USceneComponent::SetWorldScale3D(const FVector& Scale)
{
    SetRelativeScale3D(ToRelative({.Scale3D = Scale}).Scale3D);
}

bool USceneComponent::IsVisible() const
{
    return bVisible && !(GetOwner() && GetOwner()->IsHidden());
}

void USceneComponent::SetVisibility(bool bNewVisible, bool bPropagateToChildren)
{
    if (std::exchange(bVisible, bNewVisible) != bNewVisible)
        NoticeStateChange();
    if (bPropagateToChildren)
        for (USceneComponent* Child : AttachChildren)
            Child->SetVisibility(bNewVisible, true);
}

void USceneComponent::OnUnregister()
{
    for (USceneComponent* Child : std::vector(AttachChildren))
        Child->AttachToComponent(AttachParent, EAttachmentRule::KeepWorld);
    AttachToComponent(nullptr, EAttachmentRule::KeepWorld);
}

FTransform USceneComponent::ToRelative(const FTransform& World) const
{
    return AttachParent ? World.RelativeTo(AttachParent->WorldTransform) : World;
}

void USceneComponent::UpdateWorldTransform()
{
    const FTransform Updated = AttachParent ? RelativeTransform.Then(AttachParent->WorldTransform) : RelativeTransform;
    if (std::exchange(WorldTransform, Updated) == Updated)
        return;
    if (IsRegistered())
        OnTransformChanged();
    for (USceneComponent* Child : AttachChildren)
        Child->UpdateWorldTransform();
}

void USceneComponent::NoticeStateChange()
{
    if (IsRegistered())
        OnStateChanged();
}
