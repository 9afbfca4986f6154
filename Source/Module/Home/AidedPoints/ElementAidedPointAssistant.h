#pragma once

#include "Platform/Core/Math.h"

// A part that offers grips, the aided points, while it is selected. Each grip slides along one line.
class IElementAidedPointAssistant {
public:
    virtual ~IElementAidedPointAssistant() = default;

    virtual int GetAidedPointCount() const = 0;
    virtual bool IsAidedPointEnabled() const = 0;
    // Puts the grips where they belong.
    virtual void UpdateAidedEditPoints() = 0;
    // Of unit length; zero for a grip that the part does not have.
    virtual FVector2D GetAidedPointConstraintDirection(int Index) const = 0;
    // The grip was dragged so many cm in that direction.
    virtual void ApplyAidedPointOffseting(int Index, float Offset) = 0;
};
