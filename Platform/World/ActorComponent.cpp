#include "Platform/World/ActorComponent.h"

#include "Platform/Core/Strings.h"
#include "Platform/World/World.h"

#include <utility>

UWorld* UActorComponent::GetWorld() const
{
    return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
    if (bRegistered || !GetWorld() || IsPendingKill() || Owner->IsPendingKill())
        return;
    bRegistered = true;
    OnRegister();
    if (Owner->HasBegunPlay())
        StartPlaying();
}

void UActorComponent::DestroyComponent()
{
    if (IsPendingKill())
        return;
    Unregister();
    Owner->ReleaseComponent(*this);
}

bool UActorComponent::ComponentHasTag(const QString& Tag) const
{
    return std::ranges::any_of(ComponentTags, std::bind_front(Strings::EqualsIgnoreCase, Tag));
}

void UActorComponent::StartPlaying()
{
    if (!bRegistered || std::exchange(bPlaying, true))
        return;
    if (bCanEverTick)
        GetWorld()->TickingComponents.emplace_back(this);
    BeginPlay();
}

void UActorComponent::StopPlaying()
{
    if (std::exchange(bPlaying, false))
        EndPlay();
}

void UActorComponent::Unregister()
{
    StopPlaying();
    if (std::exchange(bRegistered, false))
        OnUnregister();
    MarkPendingKill();
}
