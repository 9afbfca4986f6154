#pragma once

#include "Platform/Core/Color.h"
#include "Platform/World/Actor.h"
#include "Platform/World/Components/PrimitiveComponent.h"

// The grid and the two axes behind the plan. A perspective view has none.
class UCanvasGridProxy : public UPrimitiveComponent {
public:
    UCanvasGridProxy() { bDrawsEveryFrame = true; }

    FBox GetLocalBounds() const override;
    void Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer) const override;

    // In cm: how far it reaches from the origin, and from one line to the next.
    double MaxGridExtent = 100'000;
    double GridSize = 50;

private:
    // The line on which one coordinate has this value.
    void DrawLine(FPrimitiveDrawInterface& Drawer, int Axis, double Value, const FLinearColor& Color) const;
};

class ACanvasGridMesh : public AActor {
public:
    ACanvasGridMesh() { SetRootComponent(GridComponent); }

    UCanvasGridProxy* const GridComponent = CreateComponent<UCanvasGridProxy>("GridComponent");
};
