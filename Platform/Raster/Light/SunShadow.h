#pragma once

#include "Platform/Raster/Passes/MeshDrawer.h"
#include "Platform/Scene/SceneView.h"

#include <optional>

// The depth of the scene as the sun sees it, in up to three maps: one over the home, the lit bounds, and one over
// every caster beyond them, a cube in the garden or a tree at the end of it, both drawn when the casters or the sun
// change; and one over what the view sees of the casters near the camera, drawn again when the camera has moved and
// the picture is refined. The home's map keeps its texels for the home, however far out the garden's casters stand;
// the near map spends its texels where the shadows are looked at closely, so that the edge of a sofa's shadow before
// the camera is smooth however large the home. What lies outside every caster's map is lit.
class SunShadow {
public:
    SunShadow();

    // The maps over the bounds and over all the casters, after a change of the casters or the sun; the near map waits
    // for FollowView. Casters holds every caster of a home's size, wherever it stands; an invalid box, only the bounds.
    void Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FBox3f& Bounds, const FBox3f& Casters,
              const FSunLight& Sun);
    // Fits the near map to what the view sees of the casters, and draws it when that fit has changed. Until then the
    // map that there is stays right, if it may cover another part of the scene: the casters are those it was drawn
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
    // The home's bounds, and those of every caster, which hold them.
    FBox Lit;
    FBox Casting;
    FMap Whole;
    // Made the first time that a caster stands beyond the home's map.
    std::optional<FMap> Far;
    bool bFarUsed = false;
    FMap Near;
    bool bNearUsed = false;
};
