#pragma once

#include "Platform/Core/Box.h"

#include <span>

// Where the lighting of a scene is fitted: the sun's shadow map, the light probes and the distance fields span the
// bounds, and the ground lies at the ground height. Both are those of the home. A terrain or a far backdrop would
// spread the map and the probes too thin; a small thing that stands away from the home, a cube put down near the
// camera, would stretch them towards itself, and one that sinks below the ground would take the ground down with it,
// so that the home's shadows moved off it and the home looked afloat.
struct FLightingBounds {
    FBox3f Bounds;
    float GroundHeight = 0;
    // Every mesh of a home's size, wherever it stands: all that the sun's shadows are cast by. It holds the bounds; a
    // terrain or a backdrop stays out, taking shadows but casting none worth a map's texels.
    FBox3f Casters;

    // From the bounds of every mesh that blocks light.
    static FLightingBounds Fit(std::span<const FBox3f> Meshes);
};
