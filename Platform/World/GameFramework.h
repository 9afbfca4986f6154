#pragma once

#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

// Lives for the whole run, across level reloads.
class UGameInstance : public UObject {
public:
    // Before the first level, and after the last.
    virtual void Init() {}
    virtual void Shutdown() {}
};

// The person at this computer.
class ULocalPlayer : public UObject {};

// The first actor of a level to begin play, and the last to end it.
class AGameModeBase : public AActor {
public:
    ActorFactory<APawn> DefaultPawnClass;
};

// The actor that owns the level's interface.
class AHUD : public AActor {};
