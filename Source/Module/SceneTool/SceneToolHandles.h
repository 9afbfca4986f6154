#pragma once

#include "Module/SceneTool/SceneToolGizmoState.h"
#include "Platform/World/Components/ShapeComponents.h"

class UPrimitiveComponent;
class USceneComponent;

// A plane as its unit normal and its distance from the origin along that normal: the points P with N . P = W.
struct FGizmoPlane {
    FVector Normal{0, 0, 1};
    double W = 0;
};

// What a handle of the gizmo answers about a drag that starts on it. Handles hang below the gizmo's collision root,
// whose rotation and scale are the gizmo's.
class ISceneToolDragInterface {
public:
    virtual ~ISceneToolDragInterface() = default;

    virtual UPrimitiveComponent& GetHandleComponent() = 0;
    // Keeps of a world drag vector only what moves along the handle's axes; a zero vector stays as it is.
    virtual FVector ConstrainDelta(const FVector& Delta) const;
    // The sum of the unit axes of HandleAxes; zero for a value outside 1 to 7.
    FVector GetAxisVector() const;
    // Whether a trace hit at this world point lies on the visible part of the handle.
    virtual bool AcceptsHit(const FVector& /*Point*/) const { return true; }
    // The plane in which the pointer drives a drag of this handle.
    virtual FGizmoPlane GetDragPlane() const = 0;

    static FVector GetAxisVector(int Axes);

    // The gizmo mode that the handle belongs to, and the axes it moves along (GizmoAxis bits).
    int GizmoMode = GizmoMode::None;
    int HandleAxes = GizmoAxis::None;

protected:
    // The collision root's world transform: the gizmo's centre, orientation and scale.
    FTransform GetParentTransform() const;
    // Into the collision root's own units and axes.
    FVector ToParentLocal(const FVector& WorldPoint) const;
    static FVector GetViewDirection();
    static FVector GetViewLocation();
};

// An arrow, a plane or the centre of the move and scale modes.
class USceneToolBoxComponent : public UBoxComponent, public ISceneToolDragInterface {
public:
    UPrimitiveComponent& GetHandleComponent() override { return *this; }
    FVector ConstrainDelta(const FVector& Delta) const override;
    bool AcceptsHit(const FVector& Point) const override;
    FGizmoPlane GetDragPlane() const override;

    // Sets the half size, and places the box along its axes so that it begins at the gizmo's centre.
    virtual void SetHandleExtent(const FVector& Extent, bool bUpdateOverlaps);
    // A plane handle is dragged in its own plane, an arrow in the plane through it that best faces the camera.
    virtual FVector GetDragPlaneNormal() const;
};

// A ring about one axis. Its box covers the quarter of the ring that faces the camera, and turns with the camera.
class USceneToolRotateComponent : public USceneToolBoxComponent {
public:
    USceneToolRotateComponent();

    bool AcceptsHit(const FVector& Point) const override;
    // The box spans from the centre to HandleScale times Size, whatever the signs of Size.
    void SetHandleExtent(const FVector& Size, bool bUpdateOverlaps) override;
    FVector GetDragPlaneNormal() const override;
    // The two axes of the ring's plane, as ones.
    FVector GetPlaneAxes() const;

    // The ring's radius, in the collision root's units.
    float HandleScale = 0;

protected:
    void TickComponent(float DeltaTime) override;

private:
    friend class ASceneToolGizmo;

    FVector FacingAxes{0};
    bool bHomeView = false;
};

// The free handle at the centre of the move mode, dragged in the plane that faces the camera.
class USceneToolSphereComponent : public USphereComponent, public ISceneToolDragInterface {
public:
    UPrimitiveComponent& GetHandleComponent() override { return *this; }
    FGizmoPlane GetDragPlane() const override;
};
