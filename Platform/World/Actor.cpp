#include "Platform/World/Actor.h"

#include "Platform/Core/Strings.h"
#include "Platform/World/World.h"

#include <ranges>
#include <utility>

AActor::~AActor()
{
    while (!Components.empty())
        Components.pop_back();
}

void AActor::Destroy()
{
    if (std::exchange(bLeaving, true))
        return;
    Destroyed();
    LeaveWorld();
    if (World)
        World->bHasDestroyedActors = true;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform{};
}

void AActor::SetActorTransform(const FTransform& Transform)
{
    if (RootComponent)
        RootComponent->SetWorldTransform(Transform);
}

void AActor::SetActorLocation(const FVector& Location)
{
    if (RootComponent)
        RootComponent->SetWorldLocation(Location);
}

void AActor::SetActorRotation(const FRotator& Rotation)
{
    if (RootComponent)
        RootComponent->SetWorldRotation(Rotation);
}

void AActor::SetActorScale3D(const FVector& Scale)
{
    if (RootComponent)
        RootComponent->SetWorldScale3D(Scale);
}

void AActor::AttachToActor(AActor* Parent, EAttachmentRule Rule)
{
    if (RootComponent)
        RootComponent->AttachToComponent(Parent ? Parent->RootComponent : nullptr, Rule);
}

FBox AActor::GetActorBounds(bool bOnlyColliding) const
{
    FBox Bounds;
    for (const USceneComponent* Component : GetComponents<USceneComponent>())
        if (Component->IsRegistered() && (!bOnlyColliding || Component->IsCollisionEnabled()))
            Bounds += Component->GetWorldBounds();
    return Bounds;
}

void AActor::SetActorHiddenInGame(bool bHidden)
{
    if (std::exchange(bHiddenInGame, bHidden) != bHidden)
        NoticeStateChange();
}

void AActor::SetActorEnableCollision(bool bEnabled)
{
    if (std::exchange(bCollisionEnabled, bEnabled) != bEnabled)
        NoticeStateChange();
}

bool AActor::ActorHasTag(const QString& Tag) const
{
    return std::ranges::any_of(Tags, std::bind_front(Strings::EqualsIgnoreCase, Tag));
}

void AActor::BeginPlay()
{
    for (UActorComponent* Component : GetComponents())
        Component->StartPlaying();
}

void AActor::EndPlay()
{
    // A component may rely on those made before it, so it ends before them.
    const std::vector<UActorComponent*> Playing = GetComponents();
    for (UActorComponent* Component : Playing | std::views::reverse)
        Component->StopPlaying();
}

UActorComponent* AActor::AdoptComponent(std::unique_ptr<UActorComponent> Component, const QString& Name)
{
    Component->Owner = this;
    if (!Name.isEmpty())
        Component->setObjectName(Name);
    return Components.emplace_back(std::move(Component)).get();
}

void AActor::ReleaseComponent(UActorComponent& Component)
{
    if (RootComponent == &Component)
        RootComponent = nullptr;
    const auto Entry = std::ranges::find(Components, &Component, &std::unique_ptr<UActorComponent>::get);
    if (Entry == Components.end())
        return;
    std::unique_ptr<UActorComponent> Released = std::move(*Entry);
    Components.erase(Entry);
    if (World)
        World->DestroyedComponents.push_back(std::move(Released));
}

void AActor::StartPlaying()
{
    if (bLeaving || std::exchange(bPlaying, true))
        return;
    if (bCanEverTick)
        World->TickingActors.emplace_back(this);
    BeginPlay();
}

void AActor::LeaveWorld()
{
    if (IsPendingKill())
        return;
    bLeaving = true;
    if (std::exchange(bPlaying, false))
        EndPlay();
    const std::vector<UActorComponent*> Remaining = GetComponents();
    for (UActorComponent* Component : Remaining | std::views::reverse)
        Component->Unregister();
    MarkPendingKill();
}

void AActor::NoticeStateChange()
{
    for (USceneComponent* Component : GetComponents<USceneComponent>())
        Component->NoticeStateChange();
}
