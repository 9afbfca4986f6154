#pragma once

#include "Platform/Scene/Texture2D.h"

// A texture as the tracer reads it: a chain of ever smaller levels, filtered between pixels and between levels, so
// that a pattern seen from afar shows its mean and does not sparkle. Values stay as they are stored, as the viewport
// reads them.
class TraceTexture {
public:
    explicit TraceTexture(const UTexture2D& Texture);

    // Red, green, blue and alpha from 0 to 1. Footprint is the width of the sampled spot in texture coordinates.
    FVector4f Sample(FVector2f UV, float Footprint) const;

    int GetSizeX() const { return Levels.front().Size.x; }
    int GetSizeY() const { return Levels.front().Size.y; }

private:
    struct FLevel {
        FIntPoint Size;
        std::vector<FColor> Pixels;
    };

    FVector4f Bilinear(const FLevel& Level, FVector2f UV) const;

    std::vector<FLevel> Levels;
    ETextureAddress AddressX;
    ETextureAddress AddressY;
};
