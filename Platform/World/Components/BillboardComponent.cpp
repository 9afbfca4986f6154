#include "Platform/World/Components/BillboardComponent.h"

#include "Platform/Scene/PrimitiveDrawInterface.h"

void UBillboardComponent::Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& Drawer) const
{
    const FVector3f Scale = glm::abs(GetComponentTransform().Scale3D);
    Drawer.DrawBillboard({Sprite, GetComponentLocation(), ScreenSize * std::max({Scale.x, Scale.y, Scale.z})});
}
