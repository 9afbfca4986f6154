#pragma once

#include "Platform/Raster/Passes/MeshDrawer.h"
#include "Platform/Scene/SceneView.h"

// The depth of the scene as the sun sees it, in two maps: one over all of the lit bounds, drawn when the casters or
// the sun change, and one over what the view sees of them near the camera, drawn again when the camera has moved and
// the picture is refined. The near map spends its texels where the shadows are looked at closely, so that the edge of
// a sofa's shadow before the camera is smooth however large the home. What lies outside the bounds is lit.
class SunShadow {
public:
    SunShadow();

    // The map over the bounds, after a change of the casters or the sun; the near map waits for FollowView.
    void Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FBox3f& Bounds, const FSunLight& Sun);
    // Fits the near map to what the view sees of the bounds, and draws it when that fit has changed. Until then the
    // map that there is stays right, if it may cover another part of the home: the casters are those it was drawn
    // with, since each Draw lets it go.
    void FollowView(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FSunLight& Sun,
                    const FSceneView& View);
    void SetUniforms(GlProgram& Program, const FSunLight& Sun) const;

private:
    struct FMap {
        FMap();
        void Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FMatrix& ToSunView, const FBox& Seen,
                  const FSunLight& Sun);

        GlTexture Map;
        GlFramebuffer Target{nullptr, &Map};
        FMatrix ToClip{1};
        float TexelWidth = 1;
        // In the sun's view space.
        FBox2D Span;
    };

    FMatrix ToSunView{1};
    FBox Lit;
    FMap Whole;
    FMap Near;
    bool bNearUsed = false;
};
