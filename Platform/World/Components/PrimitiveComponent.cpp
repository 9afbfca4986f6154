#include "Platform/World/Components/PrimitiveComponent.h"

#include "Platform/World/World.h"

void UPrimitiveComponent::OnRegister()
{
    if (bDrawsEveryFrame)
        GetWorld()->DrawingComponents.push_back(this);
    UpdateScene();
}

void UPrimitiveComponent::OnUnregister()
{
    if (bDrawsEveryFrame)
        std::erase(GetWorld()->DrawingComponents, this);
    UpdateScene();
    USceneComponent::OnUnregister();
}

void UPrimitiveComponent::OnTransformChanged()
{
    UpdateScene();
}

void UPrimitiveComponent::OnStateChanged()
{
    UpdateScene();
}

void UPrimitiveComponent::NoticeShapeChange()
{
    if (IsRegistered())
        UpdateScene();
}
