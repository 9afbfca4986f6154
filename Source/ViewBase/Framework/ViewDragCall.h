#pragma once

#include "Platform/Core/Math.h"

// Something that follows the pointer while the left button is held; see UBaseMainView::SetDragTarget.
// Positions are the main view's.
class IViewDragCall {
public:
    // In every frame of the drag.
    virtual void ViewDragMove(FVector2D Position) = 0;
    virtual void ViewDragEnd(FVector2D Position) = 0;

protected:
    ~IViewDragCall() = default;
};
