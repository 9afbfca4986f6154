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

// What shows the grips of one part at a time. The aided-points actor registers itself here while it exists, so that
// the parts of the plan can place their grips and learn whether they are the part being edited.
class IAidedPointsHost {
public:
    // Null while nothing shows grips.
    static IAidedPointsHost* Get() { return Current; }
    static void Set(IAidedPointsHost* Host) { Current = Host; }
    // Whether the grips shown are those of Part.
    static bool IsShowing(const IElementAidedPointAssistant& Part)
    {
        return Current && Current->GetAidedTarget() == &Part;
    }

    virtual IElementAidedPointAssistant* GetAidedTarget() const = 0;
    // In the world, in cm.
    virtual void SetAidedPointLocation(int Index, const FVector& Location) = 0;

protected:
    ~IAidedPointsHost() = default;

private:
    static inline IAidedPointsHost* Current = nullptr;
};
