#pragma once

#include "Platform/Raster/Passes/MeshDrawer.h"
#include "Platform/Raster/Passes/OverlayGeometry.h"

#include <optional>

// Draws what lies over a finished picture of the scene, always at full resolution.
class OverlayPass {
public:
    OverlayPass(GlDevice& InDevice, MeshDrawer& InDrawer, QSize Size);

    // Holds the scene when Draw is called, and the whole picture after.
    const GlFramebuffer& GetTarget() const { return Target; }
    void Draw(const FSceneView& SceneView, const GlTexture& SceneDepth, const SurfaceList& Outlined,
              const FPrimitiveDrawInterface& Overlay);

private:
    void DrawOutline(const FSceneView& SceneView, const FFrameView& View, const SurfaceList& Outlined);
    void DrawSolids(const OverlayGeometry& Geometry, const FPrimitiveDrawInterface& Overlay, EDepthGroup Group,
                    const GlTexture& SceneDepth);
    void DrawVertices(const OverlayGeometry::Vertices& Vertices, const GlTexture& SceneDepth,
                      const GlTexture* Sprite = nullptr);

    GlDevice& Device;
    MeshDrawer& Drawer;
    GlTexture Color;
    GlTexture Depth;
    GlTexture Mask;
    GlFramebuffer Target{&Color};
    GlFramebuffer TargetWithDepth{&Color, &Depth};
    GlFramebuffer MaskTarget{&Mask};
    GlVertexArray Layout;
    GlBuffer Buffer;
};
