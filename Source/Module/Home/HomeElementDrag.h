#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Transform.h"

class AActor;
class AElementActor;

// Picks a furnishing element in the plan and drags it with the pointer, against the nearest wall and into its corner
// when the element snaps; the move is one undo step.
class HomeElementDrag {
public:
    // An element under the pointer, unless a part of the plan is hovered.
    bool Pick();
    // Frames the picked element with the scale box, unless it is hidden or frozen.
    void BindScaleBox() const;
    bool Begin();
    // False without an element or outside the plan's camera.
    bool Move();
    // False when no drag was running.
    bool End();
    // Puts the element back where the drag took it from, without an undo step. False when no drag was running.
    bool Cancel();
    bool Release();

    AElementActor* GetElement() const { return Element; }
    bool IsDragging() const { return bDragging; }

    // An element of a mesh with the pointer near a wall turns its back to the wall and stands against it, in the
    // corner when a side wall is near. With the pointer over the wall's band, it stands on the side of the wall where
    // a room lies, or else on the side where it stood.
    static void AttachToWall(AElementActor& Element, const FVector& Mouse);
    // Moves the element square to each wall of the storey whose band its footprint reaches into, out to the face on
    // the side of its middle.
    static void KeepOffWalls(AElementActor& Element);
    // The point lies on the band of a wall of the storey.
    static bool IsOverWall(const FVector2D& Point);
    // The element's footprint, moved by the offset, would reach into the band of a wall of the storey.
    static bool ReachesIntoWall(const AElementActor& Element, const FVector2D& Offset);
    // Moves the element out of the elements that it stands in, by the shortest way that keeps it out of the walls.
    // False, with the element left where it is, where there is no such way.
    static bool StandClearInPlan(AElementActor& Element, const std::vector<const AActor*>& Ignored);

private:
    bool bDragging = false;
    FVector LastMouse{0};
    // Where the pointer would take the element, before the walls and the neighbours have their say.
    FVector Wanted{0};
    WeakObject<AElementActor> Element;
    // By outline id, as the element stood at the pick.
    StringMap<FTransform> StartTransforms;
};
