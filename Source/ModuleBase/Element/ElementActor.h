#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "Platform/World/Actor.h"

// Base of everything that is placed in the scene.
class AElementActor : public AActor {
public:
    EElementActorType GetActorType() const { return ElementType; }

    // The element's id in the script's document; -1 until the script has given it one.
    int GetTSID() const { return TSID; }
    void SetTSID(int InID) { TSID = InID; }

    EElementActorType ElementType = EElementActorType::No;

private:
    int TSID = -1;
};
