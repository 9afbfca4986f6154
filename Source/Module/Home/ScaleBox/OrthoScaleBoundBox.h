#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Transform.h"
#include "Platform/World/Actor.h"

#include <array>

class UStaticMeshComponent;

// The cyan frame around the element, beam or pillar picked in the plan. Its eight handles stretch the actor along its
// own axes while the opposite edge or corner stays put; the gizmo's ring, kept at its centre, turns the actor. Each
// drag is one undo step. It shows only in the plan's top view.
class AOrthoScaleBoundBox : public AActor {
public:
    // The codes are those of the dragged handle; None is no handle.
    enum class EHandle : std::uint8_t {
        None,
        MiddleLeft,
        MiddleRight,
        Up,
        Bottom,
        UpLeft,
        UpRight,
        BottomLeft,
        BottomRight
    };

    AOrthoScaleBoundBox();

    // None, or an actor that is no longer valid, unbinds: the box hides and the outline selection is cleared.
    void SetBindActor(AActor* Actor);
    AActor* GetBindActor() const { return BindActor.Get(); }
    // A handle is held, or the gizmo's ring turns the bound actor.
    bool IsDragging() const { return bDragging || bTurning; }
    // A handle is under the pointer.
    bool IsHover() const;
    // A left press over a handle takes it; true when it did. Not while the pointer is over the gizmo.
    bool OnPress();
    // Follows the outline: an empty selection unbinds, a visible unfrozen element is bound.
    void OnOutlineSelectActorChange();

    UStaticMeshComponent* GetHandle(EHandle Handle) const;
    FVector GetHandleLocation(EHandle Handle) const;
    FVector GetCentre() const;

    // A handle drag as the pointer would make it: the world offset of the pointer since the last step.
    void BeginHandleDrag(EHandle Handle);
    void DragHandle(const FVector& Delta);
    // Records the drag as one undo step; nothing when no drag runs.
    void EndHandleDrag();

    // A turn by the gizmo's ring: a beam or pillar that it turned becomes one edit of the plan at its end.
    void BeginTurn();
    void SignTurn();
    void EndTurn();

    // The merged bounds of the actor's static meshes, in their own space; empty without any.
    FBox TryGetRenderDataFromMeshCOM() const;
    // Places the handles around the bound actor; nothing while dragging.
    void UpdateVertex();
    void UpdateScale(float Scale);

protected:
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void Unbind();
    void SetDragging(bool bValue);
    void UpdateRelativePosition();
    void ApplyScale();
    void MoveHandle(EHandle Handle, const FVector2D& Offset);
    void DrawFrame(float PixelWorld) const;
    // The local half size of the bound actor and whether it has one of its own.
    FVector GetBoundExtent(bool& bOwnExtent) const;
    EHandle FindHandleUnderMouse() const;
    // The home parts that the bound actor draws are told of the change.
    bool SignBoundParts() const;
    void RecordStart();

    WeakObject<AActor> BindActor;
    // Until unbound, also when the bound actor has gone meanwhile.
    bool bBound = false;
    std::array<UStaticMeshComponent*, 9> Handles{};
    bool bDragging = false;
    bool bTurning = false;
    EHandle ActiveHandle = EHandle::None;
    FVector2D LastMousePosition{0};
    // Element transforms at the start of the drag, by outline id.
    StringMap<FTransform> TransformsBefore;
    // A drag changed a part of the plan, which then becomes one edit of the plan.
    bool bPartChanged = false;
};
