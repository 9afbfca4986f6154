#pragma once

#include "Platform/World/Pawn.h"

// The player's hand in the world.
class APlayerController : public AActor {
public:
    void Possess(APawn* NewPawn);
    APawn* GetPawn() const { return Pawn; }

private:
    WeakObject<APawn> Pawn;
};
