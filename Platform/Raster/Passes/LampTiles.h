#pragma once

#include "Platform/Raster/Light/LampShadow.h"
#include "Platform/Raster/Passes/FrameView.h"

// A rectangle of the picture, and the lamps that may reach a surface in it.
struct FLampTile {
    QRect Rect;
    std::vector<int> Lamps;
};

// HalfDistances has, in y, the distance of every second pixel of every second row. Where it has none, the ground at
// GroundHeight shows below the horizon. Tiles without lamps are left out.
std::vector<FLampTile> FindLampTiles(const FFrameView& View, std::span<const FVector2f> HalfDistances,
                                     const std::vector<FLamp>& Lamps, float GroundHeight);
