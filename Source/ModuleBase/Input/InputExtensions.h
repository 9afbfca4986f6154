#pragma once

#include "Platform/World/Input/InputAction.h"

// Pointer motion is a distance already, so it counts as one frame of this length however long the frame took.
inline constexpr float PointerFrameSeconds = 1.0F / 60;

// Triggered while the right mouse button is held.
class UInputRoamLookEnableTrigger : public UInputTrigger {
public:
    ETriggerState UpdateState() const override;
};

// Triggered once the right button's press has become a drag, so that a right click stays a click.
class UInputRightDragTrigger : public UInputTrigger {
public:
    ETriggerState UpdateState() const override;
};

// Turns pointer motion into the plan's pan input (forward, right), scaled so that the plan follows the pointer.
class UInputCanvasDragModifier : public UInputModifier {
public:
    FVector ModifyRaw(const FVector& Value) const override;
};

// Gives a value that is easy to recognise when an action is tried out.
class UTestModifier : public UInputModifier {
public:
    FVector ModifyRaw(const FVector& Value) const override { return {Value.x, 0.5, Value.z}; }
};
