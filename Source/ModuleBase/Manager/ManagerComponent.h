#pragma once

#include "Platform/World/ActorComponent.h"

// A manager: a component of the game mode that T::Get() reaches from its begin play to its end of play.
template <class T>
class ManagerComponent : public UActorComponent, public Global<T> {
protected:
    void BeginPlay() override { Global<T>::SetGlobal(static_cast<T*>(this)); }
    void EndPlay() override { Global<T>::SetGlobal(nullptr); }
};
