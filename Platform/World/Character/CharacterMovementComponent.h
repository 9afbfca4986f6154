#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Math.h"
#include "Platform/World/ActorComponent.h"

enum class EMovementMode { Flying, Walking };

// Moves its actor as a person, whose eyes are the actor's location, sliding along what it meets. A walker is a capsule
// that hangs from the eyes, takes steps, and falls to a floor below; over nothing it stays at its height. A flyer is a
// ball around the eyes, so that it comes as close to a wall, floor or ceiling as a walker does and no closer.
class UCharacterMovementComponent : public UActorComponent {
public:
    // In cm. The body passes the narrowest door of a home.
    static constexpr double EyeHeight = 160;
    static constexpr double BodyHeight = 175;
    static constexpr double BodyRadius = 25;
    static constexpr double MaxStepHeight = 30;

    UCharacterMovementComponent() { bCanEverTick = true; }

    EMovementMode GetMovementMode() const { return MovementMode; }
    void SetMovementMode(EMovementMode Mode) { MovementMode = Mode; }

    // A way to go in the next tick, in cm. A walker leaves out its vertical part.
    void AddInputVector(const FVector& Offset) { PendingInput += Offset; }
    // A flyer's way, gone at once rather than in the next tick.
    void FlyBy(const FVector& Offset);
    void StopMovementImmediately();

    MulticastDelegate<> OnMoved;

protected:
    void TickComponent(float DeltaTime) override;

private:
    void MoveTo(const FVector& From, const FVector& To);
    FVector Walk(FVector Eye, const FVector& Offset, double DeltaTime);
    FVector Slide(FVector Eye, FVector Offset) const;
    // The height of the eyes when standing on what lies below them.
    std::optional<double> FindStandingHeight(const FVector& Eye) const;

    EMovementMode MovementMode = EMovementMode::Flying;
    FVector PendingInput{0};
    // In cm a second.
    double FallSpeed = 0;
};
