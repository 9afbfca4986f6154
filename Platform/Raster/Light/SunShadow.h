#pragma once

#include "Platform/Raster/Passes/MeshDrawer.h"

// The depth of the scene as the sun sees it.
class SunShadow {
public:
    SunShadow();

    // The map spans the bounds; what lies outside them is lit.
    void Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FBox3f& Bounds, const FSunLight& Sun);
    void SetUniforms(GlProgram& Program, const FSunLight& Sun) const;

private:
    GlTexture Map;
    GlFramebuffer Target{nullptr, &Map};
    FMatrix ToClip{1};
    float TexelWidth = 1;
};
