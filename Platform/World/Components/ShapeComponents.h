#pragma once

#include "Platform/World/Components/PrimitiveComponent.h"

// Shapes that are never drawn and only there to be hit. They start with the profile "OverlapAll", and take part in
// queries whatever their own visibility is.

class UBoxComponent : public UPrimitiveComponent {
public:
    UBoxComponent() { SetCollisionProfileName("OverlapAll"); }

    // Half the size. A flat box is hit too.
    void SetBoxExtent(const FVector& Extent);
    const FVector& GetUnscaledBoxExtent() const { return BoxExtent; }
    FVector GetScaledBoxExtent() const { return glm::abs(BoxExtent * GetComponentTransform().Scale3D); }

    FBox GetLocalBounds() const override { return {-glm::abs(BoxExtent), glm::abs(BoxExtent)}; }

protected:
    bool DescribeCollider(FCollisionBody& Body) const override;

private:
    FVector BoxExtent{32};
};

class USphereComponent : public UPrimitiveComponent {
public:
    USphereComponent() { SetCollisionProfileName("OverlapAll"); }

    void SetSphereRadius(double Radius);
    // It stays a sphere under any scale: the smallest axis counts.
    double GetScaledSphereRadius() const;

    FBox GetLocalBounds() const override { return {FVector(-SphereRadius), FVector(SphereRadius)}; }

protected:
    bool DescribeCollider(FCollisionBody& Body) const override;

private:
    double SphereRadius = 32;
};
