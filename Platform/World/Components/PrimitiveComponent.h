#pragma once

#include "Platform/Trace/CollisionProfile.h"
#include "Platform/World/SceneComponent.h"

class FPrimitiveDrawInterface;
struct FCollisionBody;
struct FSceneView;

// A component with a shape, which may be seen and may be hit.
class UPrimitiveComponent : public USceneComponent {
public:
    // Asked of a visible component that has set bDrawsEveryFrame, once for each view and frame.
    virtual void Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& /*Drawer*/) const {}

    // Drawn for the one who edits the scene, such as a handle or an icon, and left out of the pictures taken of it.
    bool bHelper = false;

    // Replaces the object type and all responses. An unknown name is logged and changes nothing.
    void SetCollisionProfileName(const QString& Name);
    void SetCollisionObjectType(ECollisionChannel Type);
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response);
    // By its profile and its actor's switch. Even so, nothing hits a hidden actor.
    bool IsCollisionEnabled() const override;

protected:
    // An override calls these too.
    void OnRegister() override;
    void OnUnregister() override;
    void OnTransformChanged() override;
    void OnStateChanged() override;

    // A subclass calls this when its geometry has changed.
    void NoticeShapeChange();
    // Brings the world's scene up to date with this component.
    virtual void UpdateScene() {}

    // Fills in the body's collider; false when there is nothing to hit.
    virtual bool DescribeCollider(FCollisionBody& /*Body*/) const { return false; }

    // Set in the constructor.
    bool bDrawsEveryFrame = false;

private:
    void UpdateSceneAndCollision();
    void UpdateCollision();

    FCollisionProfile Profile{.Name = "NoCollision", .bEnabled = false};
};
