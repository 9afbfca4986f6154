#include "Platform/Raster/Passes/LampTiles.h"

#include <optional>

namespace {

// The software renderer works in squares of this size.
constexpr int TileSize = 64;
// Smaller squares give tighter boxes where near and far things meet.
constexpr int PatchSize = 16;
// As in Surface.glsl.
constexpr float SkyDistance = 1e6f;

// Where the view through a pixel meets the ground, as the shading pass draws it; nothing above the horizon.
std::optional<FVector3f> GroundAt(const FFrameView& View, const FVector2f& Pixel, float GroundHeight)
{
    const FVector3f Start = View.PositionAt(Pixel, 0);
    const FVector3f Way = View.PositionAt(Pixel, 1) - Start;
    const float Down = -Way.z / std::max(glm::length(Way), 1e-30f);
    if (Down <= 0)
        return std::nullopt;
    constexpr float LeastHeight = 100;
    const float Far = std::max(Start.z - GroundHeight, LeastHeight) / std::max(Down, 1e-5f);
    const FVector3f Ahead = glm::normalize(Way);
    return FVector3f(Start.x + Ahead.x * Far, Start.y + Ahead.y * Far, GroundHeight);
}

// Around the surfaces that show in a rectangle, the ground included; empty where there is only sky.
FBox3f BoundsOfPatch(const FFrameView& View, std::span<const FVector2f> HalfDistances, const QRect& Patch,
                     float GroundHeight)
{
    const int Stride = (View.Size.width() + 1) / 2;
    // One more sample each way speaks for the pixels between the samples.
    const QRect Sampled = Patch.adjusted(0, 0, 1, 1) & QRect({}, View.Size);
    float Nearest = SkyDistance;
    float Farthest = -SkyDistance;
    FBox3f Bounds;
    for (int Row = Sampled.top() / 2; Row <= Sampled.bottom() / 2; ++Row)
        for (int Column = Sampled.left() / 2; Column <= Sampled.right() / 2; ++Column)
            if (const float Distance = HalfDistances[Row * Stride + Column].y; Distance < SkyDistance) {
                Nearest = std::min(Nearest, Distance);
                Farthest = std::max(Farthest, Distance);
            } else if (const std::optional<FVector3f> Ground =
                           GroundAt(View, FVector2f(2 * Column, 2 * Row), GroundHeight)) {
                Bounds += *Ground;
            }
    if (Nearest <= Farthest)
        for (const QPoint Corner : {Sampled.topLeft(), Sampled.topRight(), Sampled.bottomLeft(), Sampled.bottomRight()})
            for (const float Distance : {Nearest, Farthest})
                Bounds += View.PositionAt(FVector2f(Corner.x(), Corner.y()), Distance);
    return Bounds;
}

} // namespace

std::vector<FLampTile> FindLampTiles(const FFrameView& View, std::span<const FVector2f> HalfDistances,
                                     const std::vector<FLamp>& Lamps, float GroundHeight)
{
    const QRect Picture({}, View.Size);
    std::vector<FLampTile> Tiles;
    std::vector<FBox3f> Patches;
    for (int Top = 0; Top < Picture.height(); Top += TileSize)
        for (int Left = 0; Left < Picture.width(); Left += TileSize) {
            FLampTile Tile{QRect(Left, Top, TileSize, TileSize) & Picture};
            Patches.clear();
            for (int Y = Top; Y <= Tile.Rect.bottom(); Y += PatchSize)
                for (int X = Left; X <= Tile.Rect.right(); X += PatchSize)
                    Patches.push_back(BoundsOfPatch(View, HalfDistances, {X, Y, PatchSize, PatchSize}, GroundHeight));
            for (int Index = 0; Index < std::ssize(Lamps); ++Index)
                if (std::ranges::any_of(Patches,
                                        std::bind_front(&FBox3f::Intersects, Lamps[Index].Shadow->GetLitBounds())))
                    Tile.Lamps.push_back(Index);

            if (!Tiles.empty() && Tiles.back().Lamps == Tile.Lamps &&
                Tiles.back().Rect.topRight() == QPoint(Left - 1, Top))
                Tiles.back().Rect |= Tile.Rect;
            else if (!Tile.Lamps.empty())
                Tiles.push_back(std::move(Tile));
        }
    return Tiles;
}
