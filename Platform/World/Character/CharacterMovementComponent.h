#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Math.h"
#include "Platform/World/ActorComponent.h"

enum class EMovementMode { Flying, Walking };

// Moves its actor as a person: a capsule that hangs from the actor's location, which is the eyes, and slides along
// what it meets. A walker also takes steps, and falls to a floor below; over nothing it stays at its height.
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
    void StopMovementImmediately();

    MulticastDelegate<> OnMoved;

protected:
    void TickComponent(float DeltaTime) override;

private:
    FVector Walk(FVector Eye, const FVector& Offset, double DeltaTime);
    FVector Slide(FVector Eye, FVector Offset) const;
    // The height of the eyes when standing on what lies below them.
    std::optional<double> FindStandingHeight(const FVector& Eye) const;

    EMovementMode MovementMode = EMovementMode::Flying;
    FVector PendingInput{0};
    // In cm a second.
    double FallSpeed = 0;
};
