#pragma once

#include "Module/Scene/ScenePutInfo.h"
#include "Platform/Core/Box.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Transform.h"
#include "Platform/World/HitResult.h"

#include <functional>

class AActor;
class AElementActor;
class AElementActorLight;
class UWorld;

// Where a lamp goes, and how far it is from what it lights.
struct FLampPlace {
    FTransform Transform;
    // In cm; the reach of a spot or a panel is made to cover it.
    double Way = 0;
};

// Places models, lights, sketches and templates on the surface under the pointer, and drags the selection over the
// surfaces of the scene.
class SceneElementWorkNormal {
public:
    // Moves and turns the previews to the pointer. A still pointer changes no parameter.
    void PutUpdate(FScenePutInfo& Put);
    // Registers the previews in the outline as one undo step, and empties the put.
    void PutConfirm(FScenePutInfo& Put);

    // Where the element stands on the surface under the pointer and how it is turned, pushed out of the walls and slid
    // into contact with its neighbours. Nothing when the pointer ray hits nothing.
    std::optional<FTransform> PlaceOnSurface(std::vector<const AActor*> Ignored, const AElementActor& Element) const;
    // A lamp for the face under the pointer, or in the plan for the storey's floor: hung over a floor or a top, just
    // under a ceiling, just off a wall; a spot shines on the point it was put on, or down from a ceiling, and a panel
    // faces away from its face. No lamp ends inside the home or in the ground. Nothing for a pointer in the air.
    std::optional<FLampPlace> PlaceLamp(const std::vector<const AActor*>& Ignored,
                                        const AElementActorLight& Lamp) const;

    // The drag of the selection: each records one undo step at its end.
    void SurfaceDragStart();
    void SurfaceDragMove();
    void SurfaceDragEnd();
    // The selection goes back to where the drag took it from, and no undo step is made.
    void SurfaceDragCancel();
    bool IsSurfaceDragging() const { return DragElement.Get() != nullptr; }

    // Subtracted from the surface point; zero while placing.
    FVector GrabOffset{0};

private:
    // The reach of the spots and panels being put covers what they light.
    static void ReachOver(FScenePutInfo& Put, double Way);
    // In the plan, a single element carried near a wall stands against it, and clear of its neighbours; where it
    // cannot stand clear it stays as it stood before the update.
    void SettleInPlan(FScenePutInfo& Put, const FTransform& Before) const;
    // Displacements and extents in world axes, about the bounds centre of the element.
    FVector PushOutOfHomeElements(const std::vector<const AActor*>& Ignored, const AElementActor& Element,
                                  const FVector& Centre, const FQuat& Rotation, const FVector& Mask) const;
    FVector SnapToContact(const std::vector<const AActor*>& Ignored, const AElementActor& Element,
                          const FVector& Centre, const FQuat& Rotation, FVector Mask) const;
    FVector SlideToContact(const std::vector<const AActor*>& Ignored, const AElementActor& Element, FVector Centre,
                           const FQuat& Rotation, FVector Mask) const;

    // The last update in the plan.
    struct FPlanUpdate {
        WeakObject<AElementActor> Element;
        FTraceLine Ray;
        bool bReady = false;
    };
    std::optional<FPlanUpdate> LastPlanUpdate;
    WeakObject<AElementActor> DragElement;
    // The selection as it stood at the start of the drag, by outline id.
    StringMap<FTransform> DragStartTransforms;
};

namespace SurfacePlacement {

// The bounds of the element's components in its own space, before its scale.
FBox LocalBounds(const AActor& Actor);
// The half size of the element's scaled bounds, turned, in world axes.
FVector RotatedHalfExtent(const FVector& HalfSize, const FQuat& Rotation);
// The axes along which an element that landed on a face of that normal may still slide: all but the one it faces.
FVector FreeAxes(const FVector& Normal);
// Whether an element may stand moved by the offset, as the walls see it.
using FMoveCheck = std::function<bool(const FVector& Offset)>;
// The bounds centre of a box of that half size, so turned, moved the shortest way along a free level axis out of the
// elements that it overlaps (the home's parts and the lamps aside), so that it stands against them, not in them, and
// where the check allows it. Nothing where a few such moves find no such place.
std::optional<FVector> PushOutOfElements(const UWorld& World, const std::vector<const AActor*>& Ignored,
                                         const FVector& HalfSize, const FVector& Centre, const FQuat& Rotation,
                                         const FVector& Mask, const FMoveCheck& IsAllowed);
// Moves the element on its level the shortest way out of the elements that it stands in, where the check allows it.
// False, with the element left where it is, where no such way is found.
bool StandClearOfElements(AElementActor& Element, std::vector<const AActor*> Ignored, const FMoveCheck& IsAllowed);

} // namespace SurfacePlacement
