#pragma once

#include "Platform/World/GameViewportClient.h"

class ASceneToolGizmo;

class UMainViewportClient : public UGameViewportClient {
public:
    // While a user is signed in the window stays open, and the interface is asked to end the run in order.
    bool WindowCloseRequested() override;

    // The gizmo over every view, and its rotation label over the picture.
    void Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer) override;
    void PostRender(const FSceneView& View, QPainter& Canvas) override;

private:
    // A reload of the level takes the gizmo away; the scene tools then hand out a new one.
    ASceneToolGizmo* FindGizmo();

    WeakObject<ASceneToolGizmo> Gizmo;
};
