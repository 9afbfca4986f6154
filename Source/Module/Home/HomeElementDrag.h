#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Transform.h"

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

private:
    void AttachToWall(const FVector& Mouse);

    bool bDragging = false;
    FVector LastMouse{0};
    WeakObject<AElementActor> Element;
    // By outline id, as the element stood at the pick.
    StringMap<FTransform> StartTransforms;
};
