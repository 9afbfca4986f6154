#pragma once

#include "Platform/World/Actor.h"

#include <functional>

class APlayerController;
class FCollisionScene;
class FDebugDraw;
class FPrimitiveDrawInterface;
class UPrimitiveComponent;
struct FCollisionQuery;
struct FCollisionShape;
struct FHitResult;
struct FScene;
struct FSceneView;

// Makes an actor of a class that is chosen elsewhere.
template <class Base>
using ActorFactory = std::function<std::unique_ptr<Base>()>;

// One run of the level: it owns the actors and ticks them.
class UWorld : public UObject {
public:
    UWorld();
    ~UWorld() override;

    // Once the world plays, the actor has begun play when this returns.
    template <std::derived_from<AActor> T, class... Args>
    T* SpawnActor(const FTransform& Transform = {}, Args&&... Arguments)
    {
        return AddActor(std::make_unique<T>(std::forward<Args>(Arguments)...), Transform);
    }

    template <std::derived_from<AActor> T>
    T* AddActor(std::unique_ptr<T> Actor, const FTransform& Transform = {})
    {
        T* Added = Actor.get();
        Adopt(std::move(Actor), Transform);
        return Added;
    }

    // In creation order, without those that are being destroyed.
    template <class T = AActor>
    std::vector<T*> GetActors() const
    {
        std::vector<T*> Found;
        for (const auto& Actor : Actors)
            if (T* Match = Cast<T>(Actor.get()); Match && IsValid(Actor.get()))
                Found.push_back(Match);
        return Found;
    }

    template <class T>
    T* FindActor() const
    {
        for (const auto& Actor : Actors)
            if (T* Match = Cast<T>(Actor.get()); Match && IsValid(Actor.get()))
                return Match;
        return nullptr;
    }

    APlayerController* GetFirstPlayerController() const;

    void BeginPlay();
    // Ends the play of all actors, the youngest first. None is freed before all have ended.
    void EndPlay();
    // Components in creation order, then actors.
    void Tick(float DeltaSeconds);
    // Frees what was destroyed. Never call it under a handler.
    void CollectDestroyed();

    double GetTimeSeconds() const { return TimeSeconds; }

    // What the components show.
    FScene& GetScene() const { return *Scene; }
    FDebugDraw& GetDebugDraw() const { return *DebugDraw; }
    // Adds what is drawn anew in every frame: lines, icons, the grid. Without helpers, only what belongs to the scene.
    void Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer, bool bWithHelpers = true) const;

    // The queries' types are in HitResult.h. Each component is hit once at most, and lists have the nearest hit first.
    // A sweep that ends where it starts is an overlap test; shapes that only touch do not overlap, and can slide.
    std::optional<FHitResult> LineTraceSingle(const FVector& Start, const FVector& End,
                                              const FCollisionQuery& Query) const;
    std::vector<FHitResult> LineTraceMulti(const FVector& Start, const FVector& End,
                                           const FCollisionQuery& Query) const;
    std::optional<FHitResult> SweepSingle(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                          const FCollisionQuery& Query) const;
    std::vector<FHitResult> SweepMulti(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                       const FCollisionQuery& Query) const;

private:
    friend class AActor;
    friend class UActorComponent;
    friend class UPrimitiveComponent;

    void Adopt(std::unique_ptr<AActor> Actor, const FTransform& Transform);

    std::unique_ptr<FScene> Scene;
    std::unique_ptr<FDebugDraw> DebugDraw;
    std::unique_ptr<FCollisionScene> Collision;
    std::vector<const UPrimitiveComponent*> DrawingComponents;
    std::vector<std::unique_ptr<AActor>> Actors;
    std::vector<std::unique_ptr<UActorComponent>> DestroyedComponents;
    std::vector<WeakObject<UActorComponent>> TickingComponents;
    std::vector<WeakObject<AActor>> TickingActors;
    double TimeSeconds = 0;
    bool bPlaying = false;
    bool bHasDestroyedActors = false;
};
