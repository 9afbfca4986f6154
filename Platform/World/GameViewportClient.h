#pragma once

#include "Platform/Core/Object.h"

#include <QString>

class FPrimitiveDrawInterface;
class QPainter;
struct FSceneView;

// The switches of the window's picture.
struct FEngineShowFlags {
    bool AntiAliasing = true;
};

// What the application has to say about its window's picture and its close button.
class UGameViewportClient : public UObject {
public:
    // Unlit shows every surface in its own colour, without light.
    static constexpr int ViewModeUnlit = 2;
    static constexpr int ViewModeLit = 3;

    // A console line given to the window; its report is dropped.
    void ConsoleCommand(const QString& Command);

    int ViewModeIndex = ViewModeLit;
    FEngineShowFlags EngineShowFlags;

    // False keeps the window open.
    virtual bool WindowCloseRequested() { return true; }

    // Once for each view and frame: lines and simple shapes over the scene.
    virtual void Draw(const FSceneView& /*View*/, FPrimitiveDrawInterface& /*Drawer*/) {}
    // Once for each frame, after Draw: flat drawing over the finished picture, in logical pixels.
    virtual void PostRender(const FSceneView& /*View*/, QPainter& /*Canvas*/) {}
};
