#include "Platform/Raster/Passes/LampTiles.h"

namespace {

// The software renderer works in squares of this size.
constexpr int TileSize = 64;
// Smaller squares give tighter boxes where near and far things meet.
constexpr int PatchSize = 16;
// As in Surface.glsl.
constexpr float SkyDistance = 1e6f;

// Around the surfaces that show in a rectangle; empty where there is only sky.
FBox3f BoundsOfPatch(const FFrameView& View, std::span<const FVector2f> HalfDistances, const QRect& Patch)
{
    const int Stride = (View.Size.width() + 1) / 2;
    // One more sample each way speaks for the pixels between the samples.
    const QRect Sampled = Patch.adjusted(0, 0, 1, 1) & QRect({}, View.Size);
    float Nearest = SkyDistance;
    float Farthest = -SkyDistance;
    for (int Row = Sampled.top() / 2; Row <= Sampled.bottom() / 2; ++Row)
        for (int Column = Sampled.left() / 2; Column <= Sampled.right() / 2; ++Column)
            if (const float Distance = HalfDistances[Row * Stride + Column].y; Distance < SkyDistance) {
                Nearest = std::min(Nearest, Distance);
                Farthest = std::max(Farthest, Distance);
            }
    FBox3f Bounds;
    if (Nearest <= Farthest)
        for (const QPoint Corner : {Sampled.topLeft(), Sampled.topRight(), Sampled.bottomLeft(), Sampled.bottomRight()})
            for (const float Distance : {Nearest, Farthest})
                Bounds += View.PositionAt(FVector2f(Corner.x(), Corner.y()), Distance);
    return Bounds;
}

} // namespace

std::vector<FLampTile> FindLampTiles(const FFrameView& View, std::span<const FVector2f> HalfDistances,
                                     const std::vector<FLamp>& Lamps)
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
                    Patches.push_back(BoundsOfPatch(View, HalfDistances, {X, Y, PatchSize, PatchSize}));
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
