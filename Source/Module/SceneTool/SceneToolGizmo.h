#pragma once

#include "Module/SceneTool/SceneToolHandles.h"
#include "Platform/Core/Strings.h"
#include "Platform/World/Actor.h"

#include <map>

class AElementActor;
class FPrimitiveDrawInterface;
class QPainter;
class ULineBatchComponent;
class UMaterialInterface;
struct FSceneView;

// The handles by which the selected elements are moved, turned and scaled in the 3D view; in the plan, the ring by
// which they are turned. Its handles are invisible boxes that the pointer's ray hits; what is seen is drawn anew in
// every frame by Render.
class ASceneToolGizmo : public AActor {
public:
    ASceneToolGizmo();

    // In the plan the gizmo has only to be shown; in 3D it also needs a target and a mode.
    bool IsActive() const;
    static bool IsOrthographicView();
    // Some selected element's kind refuses the current mode: a light or a template is not scaled.
    bool IsModeRefused() const;
    bool IsHovering() const { return bHovering; }
    bool IsDragging() const { return bDragging; }

    // Finds the handle under the pointer. False, with nothing hovered, while a drag runs or the gizmo is inactive.
    bool UpdateHover();
    // The left button: Phase 0 press, 1 move while held, 2 release. True while the gizmo holds a drag, and for the
    // release that ends one. A running drag is always finished, also when the gizmo has meanwhile become inactive.
    bool HandleDrag(int Phase);
    // Breaks off a running drag of the 3D view: the selection goes back to where the drag took it from, and no undo
    // step is made.
    void CancelDrag();
    // One notch of the wheel turns the selection by 10 degrees about the vertical.
    void WheelRotate(float Wheel);

    void SetMode(int NewMode);
    void SetShow(bool bShow);
    void SetSpace(bool bLocal);
    void SetLock(bool bLock);
    int GetMode() const { return Mode; }
    bool IsShown() const { return bShown; }
    bool HasTarget() const { return bHasTarget; }
    bool IsLocalSpace() const { return bLocalSpace; }
    bool IsLocked(int InMode) const { return std::ranges::count(LockModes, InMode) > 0; }
    // The snapping step of the current mode while it is locked, else 0: cm, degrees, or a factor for scale.
    float GetLockStep() const;

    // The selection has changed: the gizmo follows its first element.
    void NoticeSelection();
    void UpdateHandleCollision();
    // Moves the gizmo to its target and turns it; nothing when bUpdate is false.
    void _UpdateLocation(bool bUpdate);
    void _UpdateRotation();
    FVector GetTargetLocation() const;

    // Draws the handles into one view.
    void Render(const FSceneView& View, FPrimitiveDrawInterface& Drawer);
    // The angle of a running rotation, over the picture.
    void DrawLabel(const FSceneView& View, QPainter& Canvas) const;

    const std::shared_ptr<SceneToolGizmoState>& GetState() const { return State; }
    USceneComponent* GetCollisionRoot() const { return CollisionRootComponent; }
    const std::vector<ISceneToolDragInterface*>& GetHandles() const { return Handles; }
    ISceneToolDragInterface* GetHoverHandle() const { return HoverHandle; }

    // Per mode: cm for move, degrees for rotate, hundredths for scale.
    std::map<int, int> LockSteps;
    // Modes that a kind of element (EElementActorType bits) is not offered.
    std::map<int, std::vector<int>> RefusedModes;

    // In the plan a rotation turns nothing itself: its listeners get the summed angle and this step, in degrees.
    MulticastDelegate<float, float> OnOrthoRotate;
    MulticastDelegate<> OnOrthoDragStart;
    MulticastDelegate<> OnOrthoRotateEnd;

    std::vector<std::shared_ptr<const UMaterialInterface>> DynamicMaterialList;
    std::vector<std::shared_ptr<const UMaterialInterface>> MaterialList;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    // The mode, the showing or the target changed, and with them whether the gizmo is active: sets the space, the
    // handles that take hits and the place, ends a drag that can no longer run, and tells the listeners.
    void ApplyActivityChange();
    void AddBoxHandle(int InMode, int Axes, const FVector& HalfExtents);
    void AddRotateHandle(int InMode, int Axes, float Radius);
    void InitMaterials();
    void BeginDrag();
    void EndDrag();

    // The drag arithmetic: at the press on the hovered handle, and at each move.
    void _BeginHandleDrag();
    void _DragHandle();
    void DragTranslate(const ISceneToolDragInterface& Handle);
    void DragRotate();
    void DragScale(const ISceneToolDragInterface& Handle);
    void _ApplyRotation(const FQuat& Rotation);
    // Where the pointer's ray meets the plane; not finite for a ray along the plane.
    FVector IntersectMouseRay(const FGizmoPlane& Plane) const;

    void RenderMoveOrScale(const FSceneView& View, FPrimitiveDrawInterface& Drawer, const FVector& Centre);
    void RenderRotate(const FSceneView& View, FPrimitiveDrawInterface& Drawer, const FVector& Centre);

    StringMap<FTransform> DragStartTransforms;
    USceneComponent* CollisionRootComponent = nullptr;
    ULineBatchComponent* LineBatch = nullptr;
    std::vector<ISceneToolDragInterface*> Handles;
    ISceneToolDragInterface* HoverHandle = nullptr;
    std::shared_ptr<SceneToolGizmoState> State;
    int Mode = GizmoMode::Move;
    bool bShown = false;
    bool bHasTarget = false;
    bool bLocalSpace = false;
    std::vector<int> LockModes;
    bool bHovering = false;
    bool bDragging = false;

    FGizmoPlane DragPlane;
    FVector LastPoint{0};
    float ScaleRemainder = 0;
    float WheelRemainder = 0;
    std::vector<const AElementActor*> WheelSelection;
};
