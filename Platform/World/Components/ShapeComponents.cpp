#include "Platform/World/Components/ShapeComponents.h"

#include "Platform/Trace/CollisionScene.h"

void UBoxComponent::SetBoxExtent(const FVector& Extent)
{
    if (!Math::IsFinite(Extent))
        return;
    BoxExtent = Extent;
    NoticeShapeChange();
}

bool UBoxComponent::DescribeCollider(FCollisionBody& Body) const
{
    Body.Collider = FOrientedBox::Make(GetComponentLocation(), GetScaledBoxExtent(), GetComponentTransform().Rotation);
    return true;
}

void USphereComponent::SetSphereRadius(double Radius)
{
    if (!std::isfinite(Radius))
        return;
    SphereRadius = std::abs(Radius);
    NoticeShapeChange();
}

double USphereComponent::GetScaledSphereRadius() const
{
    const FVector Scale = glm::abs(GetComponentTransform().Scale3D);
    return SphereRadius * std::min({Scale.x, Scale.y, Scale.z});
}

bool USphereComponent::DescribeCollider(FCollisionBody& Body) const
{
    Body.Collider = FSphere{GetComponentLocation(), GetScaledSphereRadius()};
    return true;
}
