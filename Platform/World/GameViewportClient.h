#pragma once

#include "Platform/Core/Object.h"

class FPrimitiveDrawInterface;
class QPainter;
struct FSceneView;

// What the application has to say about its window's picture and its close button.
class UGameViewportClient : public UObject {
public:
    // False keeps the window open.
    virtual bool WindowCloseRequested() { return true; }

    // Once for each view and frame: lines and simple shapes over the scene.
    virtual void Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& /*Drawer*/) {}
    // Once for each frame, after Draw: flat drawing over the finished picture, in logical pixels.
    virtual void PostRender(const FSceneView& /*View*/, QPainter& /*Canvas*/) {}
};
