#pragma once

#include "Platform/World/Character/CharacterMovementComponent.h"
#include "Platform/World/Pawn.h"

// A pawn that flies or walks. Its location is that of its eyes.
class ACharacter : public APawn {
public:
    ACharacter() { SetRootComponent(CreateComponent<USceneComponent>("Root")); }

    UCharacterMovementComponent& GetCharacterMovement() const { return *Movement; }
    // Asks for a move of so many cm, which stops at obstacles.
    void AddMovementInput(const FVector& Direction, double Distance) { Movement->AddInputVector(Direction * Distance); }

private:
    UCharacterMovementComponent* Movement = CreateComponent<UCharacterMovementComponent>("CharacterMovement");
};
