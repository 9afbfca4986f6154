#pragma once

#include "Platform/Scene/Texture2D.h"

#include <functional>
#include <memory>

// Seamless surface pictures drawn from patterns: a colour, a normal and a roughness map of one repeat.
namespace Textures {

// One point of a surface. Colour in linear light; height and roughness from 0 to 1.
struct FSurfacePoint {
    FVector3f Color{0.5F};
    float Height = 0.5F;
    float Roughness = 0.5F;
};

// Of a point of one repeat, U and V from 0 to 1. It must join itself at the edges.
using FPattern = std::function<FSurfacePoint(FVector2f UV)>;

struct FSurfaceMaps {
    std::shared_ptr<const UTexture2D> Color;
    std::shared_ptr<const UTexture2D> Normal;
    // Shares of PeakRoughness, which the material's roughness must be for the map to give the pattern's values.
    std::shared_ptr<const UTexture2D> Roughness;
    float PeakRoughness = 1;
};

// Relief is how many pixels of height a full step of Height stands for: it scales the normals.
FSurfaceMaps Bake(const FPattern& Pattern, int Size, float Relief);

// Noise that repeats every Period units, from about -1 to 1.
float Noise(FVector2f Point, FVector2f Period);
// Octaves of Noise, each twice as fine and half as strong.
float Layers(FVector2f Point, FVector2f Period, int Octaves);
// Count by Count points scattered over a unit square that repeats: the distances to the nearest and the second
// nearest, in cell widths, and an id of the nearest from 0 to 1.
struct FCell {
    float Nearest = 0;
    float Second = 0;
    float Id = 0;
};
FCell Cells(FVector2f UV, int Count);

// Patterns of the library's materials. Colours are sRGB hexadecimal as a designer names them.
namespace Patterns {

// Boards along U, Rows across V, staggered; a Veneer has no joints.
FPattern Planks(std::uint32_t Light, std::uint32_t Dark, int Rows, bool bJoints, float Gloss);
FPattern Marble(std::uint32_t Ground, std::uint32_t Vein, float Gloss);
// Stone of coarse grains, or chips set in a ground.
FPattern Speckled(std::uint32_t Ground, std::uint32_t Chips, float ChipShare, float Gloss);
FPattern Slate(std::uint32_t Color);
// Columns by Rows tiles in one repeat with joints of Joint (a share of a tile); Running offsets every other row.
FPattern Tiles(std::uint32_t Tile, std::uint32_t Grout, int Columns, int Rows, float Joint, bool bRunning, float Gloss,
               float Clouding);
FPattern Weave(std::uint32_t Warp, std::uint32_t Weft, int Threads, float Fuzz);
FPattern Velvet(std::uint32_t Color);
FPattern Leather(std::uint32_t Color, float Gloss);
FPattern Paint(std::uint32_t Color);
// Fine streaks along U.
FPattern Brushed(std::uint32_t Color, float Gloss);
FPattern Frosted(std::uint32_t Color);

} // namespace Patterns

FVector3f FromHex(std::uint32_t Rgb);

} // namespace Textures
