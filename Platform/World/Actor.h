#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/World/SceneComponent.h"

#include <memory>

struct FKey;

// A thing in the world, made by UWorld::SpawnActor and owned by the world. Its place is its root component's.
class AActor : public UObject {
public:
    ~AActor() override;

    // Null in the constructor.
    UWorld* GetWorld() const { return World; }
    bool HasBegunPlay() const { return bPlaying; }

    // Runs Destroyed and EndPlay and takes the actor out of the world now; its memory lives to the end of the frame.
    void Destroy();

    // One made in the constructor is registered when the actor spawns; a later one by its RegisterComponent.
    template <std::derived_from<UActorComponent> T, class... Args>
    T* CreateComponent(const QString& Name = {}, Args&&... Arguments)
    {
        return static_cast<T*>(AdoptComponent(std::make_unique<T>(std::forward<Args>(Arguments)...), Name));
    }

    // In creation order.
    template <class T = UActorComponent>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> Found;
        for (const auto& Component : Components)
            if (T* Match = Cast<T>(Component.get()))
                Found.push_back(Match);
        return Found;
    }

    template <class T>
    T* FindComponent() const
    {
        const std::vector<T*> Found = GetComponents<T>();
        return Found.empty() ? nullptr : Found.front();
    }

    USceneComponent* GetRootComponent() const { return RootComponent; }
    void SetRootComponent(USceneComponent* Root) { RootComponent = Root; }

    // An actor without a root component stays at the origin.
    FTransform GetActorTransform() const;
    FVector GetActorLocation() const { return GetActorTransform().Translation; }
    FRotator GetActorRotation() const { return GetActorTransform().Rotator(); }
    FVector GetActorScale3D() const { return GetActorTransform().Scale3D; }
    void SetActorTransform(const FTransform& Transform);
    void SetActorLocation(const FVector& Location);
    void SetActorRotation(const FRotator& Rotation);
    void SetActorScale3D(const FVector& Scale);

    // A null parent detaches.
    void AttachToActor(AActor* Parent, EAttachmentRule Rule);

    // In world space; empty when no component counts.
    FBox GetActorBounds(bool bOnlyColliding = false) const;

    bool IsHidden() const { return bHiddenInGame; }
    void SetActorHiddenInGame(bool bHidden);
    bool GetActorEnableCollision() const { return bCollisionEnabled; }
    void SetActorEnableCollision(bool bEnabled);

    // Ignores ASCII case.
    bool ActorHasTag(const QString& Tag) const;

    QStringList Tags;
    // A mouse button went down, or came up, over this actor.
    MulticastDelegate<AActor*, const FKey&> OnClicked;
    MulticastDelegate<AActor*, const FKey&> OnReleased;

protected:
    // An override calls these first (BeginPlay) or last (EndPlay): they start and stop the components.
    virtual void BeginPlay();
    virtual void EndPlay();
    virtual void Tick(float /*DeltaSeconds*/) {}
    // Raised by Destroy, but not when the whole level ends.
    virtual void Destroyed() {}

    // Set in the constructor by an actor that has work in every frame.
    bool bCanEverTick = false;

private:
    friend class UActorComponent;
    friend class UWorld;

    UActorComponent* AdoptComponent(std::unique_ptr<UActorComponent> Component, const QString& Name);
    void ReleaseComponent(UActorComponent& Component);
    void StartPlaying();
    void LeaveWorld();
    void NoticeStateChange();

    UWorld* World = nullptr;
    std::vector<std::unique_ptr<UActorComponent>> Components;
    USceneComponent* RootComponent = nullptr;
    bool bPlaying = false;
    bool bLeaving = false;
    bool bHiddenInGame = false;
    bool bCollisionEnabled = true;
};
