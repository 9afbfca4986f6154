#pragma once

#include "Platform/World/Actor.h"

class APlayerController;

// An actor that the player steers.
class APawn : public AActor {
public:
    APlayerController* GetController() const { return Controller; }

private:
    friend class APlayerController;

    WeakObject<APlayerController> Controller;
};
