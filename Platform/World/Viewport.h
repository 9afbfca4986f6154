#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Raster/SceneRenderer.h"

#include <QObject>
#include <QPicture>

class GameWindow;
class UGameViewportClient;
class UWorld;

// The world's picture behind the window's widgets. It is drawn anew only when something in it has changed.
class Viewport : public QObject {
public:
    Viewport(GameWindow& InWindow, UGameViewportClient& InClient);

    // At the end of each frame.
    void Draw(const UWorld& World, float DeltaSeconds);
    // Shows the finished picture now, however long that takes, and also while drawing is off.
    void Settle(const UWorld& World);
    // The finished picture of the scene as the viewport sees it now, without the helpers that only the one who edits
    // needs: the client's handles, helper components, debug lines and selection outlines. Drawn even out of sight; null
    // for a view without size. The live picture comes back with the next frame.
    QImage RenderWithoutHelpers(const UWorld& World);
    // Off, frames still run the drawing hooks but make no picture.
    void SetDrawingEnabled(bool bEnabled) { bDrawingEnabled = bEnabled; }

    const SceneRenderer& GetRenderer() const { return Renderer; }

    // After each frame in which the picture was drawn, and after a settled one; its pixels are the renderer's picture.
    MulticastDelegate<const Viewport&> OnFrameDrawn;

private:
    FSceneView GetView(const UWorld& World) const;
    FPrimitiveDrawInterface CollectOverlay(const UWorld& World, const FSceneView& View);
    void RecordCanvas(const UWorld& World, const FSceneView& View);
    void Paint(QPainter& Painter) const;

    GameWindow& Window;
    UGameViewportClient& Client;
    SceneRenderer Renderer;
    QPicture Canvas;
    float SecondsAtRest = 0;
    bool bDrawingEnabled = true;
};
