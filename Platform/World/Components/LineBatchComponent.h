#pragma once

#include "Platform/Scene/LineBatch.h"
#include "Platform/World/Components/PrimitiveComponent.h"

// Shows lines, given in world space. An owner that draws all its lines anew in each tick flushes first: the same
// lines as in the frame before then cost no new picture.
class ULineBatchComponent : public UPrimitiveComponent {
public:
    ULineBatchComponent();

    // A thickness of 0 is one pixel. A line with no life time stays until the next flush.
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                  EDepthGroup Group = EDepthGroup::World, float Thickness = 0, float LifeTime = 0);
    void Flush() { Batch.Flush(); }
    const std::vector<FLine>& GetLines() const { return Batch.GetLines(); }

    void Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer) const override;

protected:
    void TickComponent(float DeltaTime) override { Batch.Age(DeltaTime); }

private:
    FLineBatch Batch;
};
