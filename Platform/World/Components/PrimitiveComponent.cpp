#include "Platform/World/Components/PrimitiveComponent.h"

#include "Platform/Trace/CollisionScene.h"
#include "Platform/World/World.h"

#include <QDebug>

void UPrimitiveComponent::OnRegister()
{
    if (bDrawsEveryFrame)
        GetWorld()->DrawingComponents.push_back(this);
    UpdateSceneAndCollision();
}

void UPrimitiveComponent::OnUnregister()
{
    if (bDrawsEveryFrame)
        std::erase(GetWorld()->DrawingComponents, this);
    UpdateSceneAndCollision();
    USceneComponent::OnUnregister();
}

void UPrimitiveComponent::OnTransformChanged()
{
    UpdateSceneAndCollision();
}

void UPrimitiveComponent::OnStateChanged()
{
    UpdateSceneAndCollision();
}

void UPrimitiveComponent::NoticeShapeChange()
{
    if (IsRegistered())
        UpdateSceneAndCollision();
}

void UPrimitiveComponent::SetCollisionProfileName(const QString& Name)
{
    const std::optional<FCollisionProfile> Found = FCollisionProfile::Find(Name);
    if (!Found) {
        qWarning().noquote() << "No collision profile is called" << Name;
        return;
    }
    Profile = *Found;
    UpdateCollision();
}

void UPrimitiveComponent::SetCollisionObjectType(ECollisionChannel Type)
{
    Profile.ObjectType = Type;
    UpdateCollision();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response)
{
    Profile.BlockedChannels.Set(Channel, Response == ECollisionResponse::Block);
    UpdateCollision();
}

bool UPrimitiveComponent::IsCollisionEnabled() const
{
    return Profile.bEnabled && GetOwner() && GetOwner()->GetActorEnableCollision();
}

void UPrimitiveComponent::UpdateSceneAndCollision()
{
    UpdateScene();
    UpdateCollision();
}

void UPrimitiveComponent::UpdateCollision()
{
    if (!GetWorld())
        return;
    FCollisionBody Body{this, GetOwner(), {}, Profile.ObjectType, Profile.BlockedChannels};
    if (IsRegistered() && IsCollisionEnabled() && !GetOwner()->IsHidden() && DescribeCollider(Body))
        GetWorld()->Collision->Set(std::move(Body));
    else
        GetWorld()->Collision->Remove(this);
}
