#pragma once

#include "Platform/World/SceneComponent.h"

class FPrimitiveDrawInterface;
struct FSceneView;

// A component with a shape, which may be seen and may be hit.
class UPrimitiveComponent : public USceneComponent {
public:
    // Asked of a visible component that has set bDrawsEveryFrame, once for each view and frame.
    virtual void Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& /*Drawer*/) const {}

protected:
    // An override calls these too.
    void OnRegister() override;
    void OnUnregister() override;
    void OnTransformChanged() override;
    void OnStateChanged() override;

    // A subclass calls this when its geometry has changed.
    void NoticeShapeChange();
    // Brings the world's scene up to date with this component.
    virtual void UpdateScene() {}

    // Set in the constructor.
    bool bDrawsEveryFrame = false;
};
