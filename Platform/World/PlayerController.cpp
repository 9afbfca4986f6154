#include "Platform/World/PlayerController.h"

void APlayerController::Possess(APawn* NewPawn)
{
    Pawn = NewPawn;
    if (NewPawn)
        NewPawn->Controller = this;
}
