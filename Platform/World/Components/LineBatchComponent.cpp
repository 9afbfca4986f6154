#include "Platform/World/Components/LineBatchComponent.h"

#include "Platform/Scene/PrimitiveDrawInterface.h"

ULineBatchComponent::ULineBatchComponent()
{
    bCanEverTick = true;
    bDrawsEveryFrame = true;
}

void ULineBatchComponent::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                                   EDepthGroup Group, float Thickness, float LifeTime)
{
    Batch.Add({Start, End, Color, Thickness, Group}, LifeTime);
}

void ULineBatchComponent::Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& Drawer) const
{
    Drawer.DrawLines(Batch.GetLines());
}
