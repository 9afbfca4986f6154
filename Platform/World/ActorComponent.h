#pragma once

#include "Platform/Core/Object.h"

#include <QStringList>

class AActor;
class UWorld;

// A piece of an actor's behaviour or appearance. Made by AActor::CreateComponent and owned by that actor.
class UActorComponent : public UObject {
public:
    AActor* GetOwner() const { return Owner; }
    UWorld* GetWorld() const;

    // Brings the component into the world. When its actor is playing, the component begins play at once.
    void RegisterComponent();
    bool IsRegistered() const { return bRegistered; }

    // Takes the component out of the world now; its memory lives to the end of the frame.
    void DestroyComponent();

    // Ignores ASCII case.
    bool ComponentHasTag(const QString& Tag) const;

    QStringList ComponentTags;

protected:
    virtual void OnRegister() {}
    virtual void OnUnregister() {}
    virtual void BeginPlay() {}
    virtual void EndPlay() {}
    virtual void TickComponent(float /*DeltaTime*/) {}

    // Set in the constructor by a component that has work in every frame.
    bool bCanEverTick = false;

private:
    friend class AActor;
    friend class UWorld;

    void StartPlaying();
    void StopPlaying();
    void Unregister();

    AActor* Owner = nullptr;
    bool bRegistered = false;
    bool bPlaying = false;
};
