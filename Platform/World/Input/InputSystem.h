#pragma once

#include "Platform/World/Input/InputComponent.h"

// Turns the player's keys into events of the actions that they are mapped to. A key acts at once, so a chord that
// begins and ends within one frame still sees its modifiers; axes act at the end of the frame's input.
class UInputSystem {
public:
    explicit UInputSystem(const UInputComponent& InHandlers) : Handlers(InHandlers) {}

    // A key that a context maps is hidden from those of a lower priority. A key that is already held when it is
    // mapped does nothing until it is pressed anew.
    void AddMappingContext(std::shared_ptr<const UInputMappingContext> Context, int Priority);

    bool IsKeyDown(const FKey& Key) const;

    void PressKey(const FKey& Key);
    void ReleaseKey(const FKey& Key);
    // Lets go of a key without completing its actions.
    void CancelKey(const FKey& Key);
    void AddAxisInput(const FKey& Axis, const FVector& Amount);

    // Triggers what is still held, and the actions of the axes.
    void FinishFrame();

private:
    using Mapping = UInputMappingContext::Mapping;

    struct RankedContext {
        std::shared_ptr<const UInputMappingContext> Context;
        int Priority = 0;
    };

    std::vector<Mapping> MappingsOf(const FKey& Key) const;
    void Update(const Mapping& Mapped, const FVector& KeyValue);

    const UInputComponent& Handlers;
    std::vector<RankedContext> Contexts;
    std::vector<FKey> HeldKeys;
    FVector MouseMotion{0};
    FVector WheelMotion{0};
    std::vector<Mapping> Running;
    std::vector<Mapping> TriggeredThisFrame;
};
