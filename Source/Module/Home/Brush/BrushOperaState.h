#pragma once

#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/Core/Math.h"

class HomePartBrush;

// One way of drawing: it shows previews that follow the pointer and turns clicks into parts of the plan.
class IBrushOperaState {
public:
    explicit IBrushOperaState(HomePartBrush& InBrush) : Brush(InBrush) {}
    IBrushOperaState(const IBrushOperaState&) = delete;
    virtual ~IBrushOperaState() = default;

    // It becomes the current state, and stops being it.
    virtual void OnEnter() {}
    virtual void OnExit() {}
    // A drawing begins.
    virtual void OnStart() {}
    // The pointer is over this point of the plan, in cm.
    virtual void OnMove(const FVector2D& /*Point*/) {}
    virtual void OnConfirm() {}
    // The drawing is abandoned.
    virtual void OnCancel() {}
    // The preview walls that the script has to see this frame.
    virtual void CollectPreviewParts(WallList& /*Walls*/) const {}
    // From the drawn line back to the traced one, while inner faces are traced.
    virtual FVector2D GetInsideOffset() const { return FVector2D(0); }

protected:
    HomePartBrush& Brush;
};
