#pragma once

#include "Platform/World/Components/PrimitiveComponent.h"

#include <memory>

class UTexture2D;

// An icon in the world that faces the camera and keeps its size on the screen.
class UBillboardComponent : public UPrimitiveComponent {
public:
    // The icon's height in pixels at a scale of 1.
    static constexpr float ScreenSize = 32;

    UBillboardComponent() { bDrawsEveryFrame = true; }

    const std::shared_ptr<const UTexture2D>& GetSprite() const { return Sprite; }
    void SetSprite(std::shared_ptr<const UTexture2D> NewSprite) { Sprite = std::move(NewSprite); }

    void Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer) const override;

private:
    std::shared_ptr<const UTexture2D> Sprite;
};
