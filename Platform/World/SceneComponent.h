#pragma once

#include "Platform/Core/Box.h"
#include "Platform/Core/Transform.h"
#include "Platform/World/ActorComponent.h"

#include <vector>

enum class EAttachmentRule { KeepRelative, KeepWorld };

// A component with a place: a transform relative to the component that it is attached to.
class USceneComponent : public UActorComponent {
public:
    ~USceneComponent() override;

    // A null parent detaches. False, with nothing changed, when the parent hangs below this component.
    bool AttachToComponent(USceneComponent* Parent, EAttachmentRule Rule = EAttachmentRule::KeepRelative);
    USceneComponent* GetAttachParent() const { return AttachParent; }
    const std::vector<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

    // Every setter ignores a value that is not finite.
    const FTransform& GetRelativeTransform() const { return RelativeTransform; }
    void SetRelativeTransform(const FTransform& Transform);
    void SetRelativeLocation(const FVector& Location);
    void SetRelativeRotation(const FRotator& Rotation);
    void SetRelativeScale3D(const FVector& Scale);

    const FTransform& GetComponentTransform() const { return WorldTransform; }
    FVector GetComponentLocation() const { return WorldTransform.Translation; }
    FRotator GetComponentRotation() const { return WorldTransform.Rotator(); }
    void SetWorldTransform(const FTransform& Transform);
    void SetWorldLocation(const FVector& Location);
    void SetWorldRotation(const FQuat& Rotation);
    void SetWorldRotation(const FRotator& Rotation) { SetWorldRotation(Rotation.Quaternion()); }
    void SetWorldScale3D(const FVector& Scale);

    // False also while the owning actor is hidden.
    bool IsVisible() const;
    void SetVisibility(bool bNewVisible, bool bPropagateToChildren = false);

    // Empty for a component without a shape.
    virtual FBox GetLocalBounds() const { return {}; }
    FBox GetWorldBounds() const { return TransformBox(WorldTransform.ToMatrix(), GetLocalBounds()); }

    virtual bool IsCollisionEnabled() const { return false; }

protected:
    // Both are raised only while the component is registered.
    virtual void OnTransformChanged() {}
    // Its visibility, or its actor's hidden or collision switch, has changed.
    virtual void OnStateChanged() {}

    void OnUnregister() override;

private:
    friend class AActor;

    FTransform ToRelative(const FTransform& World) const;
    void UpdateWorldTransform();
    void NoticeStateChange();

    FTransform RelativeTransform;
    FTransform WorldTransform;
    USceneComponent* AttachParent = nullptr;
    std::vector<USceneComponent*> AttachChildren;
    bool bVisible = true;
};
