#include "Platform/World/World.h"

#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Trace/CollisionScene.h"
#include "Platform/World/Components/PrimitiveComponent.h"
#include "Platform/World/DebugDraw.h"
#include "Platform/World/PlayerController.h"

#include <ranges>
#include <utility>

namespace {

// What joins the list during the walk ticks from the next frame on.
template <class T>
void TickAll(std::vector<WeakObject<T>>& Ticking, void (T::*Tick)(float), float DeltaSeconds)
{
    std::erase_if(Ticking, [](const WeakObject<T>& Each) { return !Each; });
    for (std::size_t Index = 0, Count = Ticking.size(); Index < Count; ++Index)
        if (T* Each = Ticking[Index])
            (Each->*Tick)(DeltaSeconds);
}

} // namespace

UWorld::UWorld()
    : Scene(std::make_unique<FScene>()),
      DebugDraw(std::make_unique<FDebugDraw>()),
      Collision(std::make_unique<FCollisionScene>())
{
}

UWorld::~UWorld()
{
    EndPlay();
    CollectDestroyed();
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    return FindActor<APlayerController>();
}

void UWorld::BeginPlay()
{
    bPlaying = true;
    for (AActor* Actor : GetActors())
        Actor->StartPlaying();
}

void UWorld::EndPlay()
{
    bPlaying = false;
    for (auto Living = GetActors(); !Living.empty(); Living = GetActors())
        for (AActor* Actor : Living | std::views::reverse)
            Actor->LeaveWorld();
    bHasDestroyedActors = true;
}

void UWorld::Tick(float DeltaSeconds)
{
    TimeSeconds += DeltaSeconds;
    DebugDraw->Age(DeltaSeconds);
    TickAll(TickingComponents, &UActorComponent::TickComponent, DeltaSeconds);
    TickAll(TickingActors, &AActor::Tick, DeltaSeconds);
}

void UWorld::Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer, bool bWithHelpers) const
{
    for (const UPrimitiveComponent* Component : DrawingComponents)
        if (Component->IsVisible() && (bWithHelpers || !Component->bHelper))
            Component->Draw(View, Drawer);
    if (bWithHelpers)
        Drawer.DrawLines(DebugDraw->GetLines());
}

void UWorld::CollectDestroyed()
{
    // Destructors may destroy further things, so each list is taken out before it is freed.
    std::exchange(DestroyedComponents, {}).clear();
    if (!std::exchange(bHasDestroyedActors, false))
        return;
    std::vector<std::unique_ptr<AActor>> Dead;
    for (std::unique_ptr<AActor>& Actor : Actors)
        if (Actor->IsPendingKill())
            Dead.push_back(std::move(Actor));
    std::erase(Actors, nullptr);
    while (!Dead.empty())
        Dead.pop_back();
}

void UWorld::Adopt(std::unique_ptr<AActor> Actor, const FTransform& Transform)
{
    AActor& Added = *Actors.emplace_back(std::move(Actor));
    Added.World = this;
    Added.SetActorTransform(Added.GetActorTransform().Then(Transform));
    for (UActorComponent* Component : Added.GetComponents())
        Component->RegisterComponent();
    if (bPlaying)
        Added.StartPlaying();
}
