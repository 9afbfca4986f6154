#include "Content/Starter/Textures.h"

#include <glm/gtc/noise.hpp>

namespace Textures {
namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

// A number from 0 to 1 that looks random for each pair of integers.
float Hash(int X, int Y)
{
    auto Bits = static_cast<std::uint32_t>(X) * 0x8da6b343U ^ static_cast<std::uint32_t>(Y) * 0xd8163841U;
    Bits = (Bits ^ (Bits >> 15)) * 0x2c1b3c6dU;
    Bits = (Bits ^ (Bits >> 12)) * 0x297a2d39U;
    return static_cast<float>((Bits ^ (Bits >> 15)) & 0xffffffU) / static_cast<float>(0x1000000);
}

int Wrap(int Value, int Count)
{
    return ((Value % Count) + Count) % Count;
}

float Smooth(float Edge0, float Edge1, float Value)
{
    return glm::smoothstep(Edge0, Edge1, Value);
}

FVector3f Mix(FVector3f A, FVector3f B, float Share)
{
    return glm::mix(A, B, glm::clamp(Share, 0.0F, 1.0F));
}

FColor ToPixel(FVector3f Value)
{
    const FVector3f Clamped = glm::clamp(Value, 0.0F, 1.0F) * 255.0F + 0.5F;
    return {static_cast<std::uint8_t>(Clamped.b), static_cast<std::uint8_t>(Clamped.g),
            static_cast<std::uint8_t>(Clamped.r), 255};
}

} // namespace

FVector3f FromHex(std::uint32_t Rgb)
{
    const FLinearColor Linear =
        FLinearColor::FromSrgb({static_cast<std::uint8_t>(Rgb & 0xff), static_cast<std::uint8_t>((Rgb >> 8) & 0xff),
                                static_cast<std::uint8_t>((Rgb >> 16) & 0xff), 255});
    return {Linear.R, Linear.G, Linear.B};
}

float Noise(FVector2f Point, FVector2f Period)
{
    return glm::perlin(Point, Period) * 1.4F;
}

float Layers(FVector2f Point, FVector2f Period, int Octaves)
{
    float Sum = 0;
    float Weight = 0.5F;
    for (int Octave = 0; Octave < Octaves; ++Octave, Point *= 2.0F, Period *= 2.0F, Weight *= 0.5F)
        Sum += Weight * Noise(Point, Period);
    return Sum * 1.6F;
}

FCell Cells(FVector2f UV, int Count)
{
    const FVector2f At = UV * static_cast<float>(Count);
    const FIntPoint Home(glm::floor(At));
    FCell Found{10, 10, 0};
    for (int Y = -1; Y <= 1; ++Y) {
        for (int X = -1; X <= 1; ++X) {
            const FIntPoint Cell = Home + FIntPoint(X, Y);
            const int WrappedX = Wrap(Cell.x, Count);
            const int WrappedY = Wrap(Cell.y, Count);
            const FVector2f Seed =
                FVector2f(Cell) + FVector2f(Hash(WrappedX, WrappedY), Hash(WrappedY + 7919, WrappedX + 104729));
            const float Distance = glm::distance(At, Seed);
            if (Distance < Found.Nearest) {
                Found.Second = Found.Nearest;
                Found.Nearest = Distance;
                Found.Id = Hash(WrappedX * 31 + 5, WrappedY * 17 + 3);
            } else {
                Found.Second = std::min(Found.Second, Distance);
            }
        }
    }
    return Found;
}

FSurfaceMaps Bake(const FPattern& Pattern, int Size, float Relief)
{
    const auto Count = static_cast<std::size_t>(Size) * Size;
    std::vector<FSurfacePoint> Points(Count);
    float PeakRoughness = 0.01F;
    for (int Y = 0; Y < Size; ++Y) {
        for (int X = 0; X < Size; ++X) {
            FSurfacePoint& Point = Points[static_cast<std::size_t>(Y) * Size + X];
            Point = Pattern((FVector2f(X, Y) + 0.5F) / static_cast<float>(Size));
            PeakRoughness = std::max(PeakRoughness, Point.Roughness);
        }
    }
    const auto HeightAt = [&](int X, int Y) {
        return Points[static_cast<std::size_t>(Wrap(Y, Size)) * Size + Wrap(X, Size)].Height;
    };

    std::vector<FColor> Colors(Count);
    std::vector<FColor> Normals(Count);
    std::vector<FColor> Roughness(Count);
    for (int Y = 0; Y < Size; ++Y) {
        for (int X = 0; X < Size; ++X) {
            const std::size_t Index = static_cast<std::size_t>(Y) * Size + X;
            const FSurfacePoint& Point = Points[Index];
            Colors[Index] = FLinearColor{Point.Color.r, Point.Color.g, Point.Color.b}.ToSrgb();
            // The surface leans away from where it rises; rows run towards +V.
            const float AlongU = (HeightAt(X + 1, Y) - HeightAt(X - 1, Y)) / 2 * Relief;
            const float AlongV = (HeightAt(X, Y + 1) - HeightAt(X, Y - 1)) / 2 * Relief;
            Normals[Index] = ToPixel(glm::normalize(FVector3f(-AlongU, -AlongV, 1)) * 0.5F + 0.5F);
            Roughness[Index] = ToPixel(FVector3f(Point.Roughness / PeakRoughness));
        }
    }
    const QSize Extent(Size, Size);
    const FTextureSettings Data{.bSrgb = false};
    return {std::make_shared<UTexture2D>(Extent, Colors), std::make_shared<UTexture2D>(Extent, Normals, Data),
            std::make_shared<UTexture2D>(Extent, Roughness, Data), PeakRoughness};
}

namespace Patterns {

FPattern Planks(std::uint32_t Light, std::uint32_t Dark, int Rows, bool bJoints, float Gloss)
{
    return [=, LightColor = FromHex(Light), DarkColor = FromHex(Dark)](FVector2f UV) {
        const float RowAt = UV.y * static_cast<float>(Rows);
        const int Row = static_cast<int>(RowAt);
        const float Across = RowAt - static_cast<float>(Row);
        // Boards of one repeat's length, each row shifted by its own amount.
        const float Shift = bJoints ? Hash(Row, 11) : 0;
        const float Along = std::fmod(UV.x + Shift, 1.0F);
        const float Board = bJoints ? Hash(Row, 5) : 0.5F;

        // Growth rings run along the board and wander a little across it.
        const float Warp = Layers(FVector2f(Along * 2, RowAt * 2), FVector2f(2, static_cast<float>(Rows) * 2), 3);
        const float Rings = 0.5F + 0.5F * std::sin(Tau * (RowAt * 4 + Board * 5 + Warp * 0.45F));
        const float Grain = Layers(FVector2f(Along * 8, RowAt * 60), FVector2f(8, static_cast<float>(Rows) * 60), 2);
        const float Figure = std::pow(Rings, 3.0F) * 0.7F + 0.15F * Grain + 0.25F * Board;

        FVector3f Color = Mix(LightColor, DarkColor, Figure) * (0.92F + 0.16F * Board);
        float Height = 0.6F - 0.08F * Rings + 0.04F * Grain;
        float Rough = Gloss + 0.12F * Rings;
        if (bJoints) {
            const float Edge = std::min(
                {Across, 1 - Across, Along * static_cast<float>(Rows), (1 - Along) * static_cast<float>(Rows)});
            const float Joint = Smooth(0.0F, 0.03F, Edge);
            Color *= 0.45F + 0.55F * Joint;
            Height *= Joint;
            Rough = glm::mix(0.9F, Rough, Joint);
        }
        return FSurfacePoint{Color, Height, Rough};
    };
}

FPattern Marble(std::uint32_t Ground, std::uint32_t Vein, float Gloss)
{
    return [=, GroundColor = FromHex(Ground), VeinColor = FromHex(Vein)](FVector2f UV) {
        const float Turbulence = Layers(UV * 3.0F, FVector2f(3), 6);
        const float Wave = std::sin(Tau * (UV.x + UV.y * 2) + Turbulence * 7);
        const float Veins = std::pow(1 - std::abs(Wave), 10.0F);
        const float Fine = std::pow(1 - std::abs(std::sin(Tau * (UV.x * 3 - UV.y) + Turbulence * 11)), 30.0F);
        const float Cloud = Layers(UV * 5.0F, FVector2f(5), 4);
        const FVector3f Color = Mix(GroundColor * (0.97F + 0.05F * Cloud), VeinColor, Veins * 0.9F + Fine * 0.5F);
        return FSurfacePoint{Color, 0.5F - 0.02F * Veins, Gloss + 0.05F * Veins};
    };
}

FPattern Speckled(std::uint32_t Ground, std::uint32_t Chips, float ChipShare, float Gloss)
{
    return [=, GroundColor = FromHex(Ground), ChipColor = FromHex(Chips)](FVector2f UV) {
        const FCell Coarse = Cells(UV, 18);
        const FCell Fine = Cells(UV, 64);
        const float Cloud = Layers(UV * 4.0F, FVector2f(4), 4);
        FVector3f Color = GroundColor * (0.95F + 0.08F * Cloud);
        if (Coarse.Id < ChipShare && Coarse.Nearest < 0.42F)
            Color = ChipColor * (0.75F + 0.5F * Hash(static_cast<int>(Coarse.Id * 1e6F), 3));
        else if (Fine.Id < ChipShare * 0.8F && Fine.Nearest < 0.35F)
            Color = Mix(Color, ChipColor, 0.6F + 0.4F * Fine.Id);
        const float Pit = Fine.Id > 0.97F && Fine.Nearest < 0.2F ? 0.3F : 0;
        return FSurfacePoint{Color, 0.5F - Pit, Gloss + Pit};
    };
}

FPattern Slate(std::uint32_t Base)
{
    return [BaseColor = FromHex(Base)](FVector2f UV) {
        const float Layered = Layers(FVector2f(UV.x * 2, UV.y * 8), FVector2f(2, 8), 5);
        const float Cleft = Layers(UV * 6.0F, FVector2f(6), 5);
        const FVector3f Color = BaseColor * (0.85F + 0.25F * Layered + 0.1F * Cleft);
        return FSurfacePoint{Color, 0.5F + 0.35F * Cleft + 0.1F * Layered, 0.75F + 0.1F * Cleft};
    };
}

FPattern Tiles(std::uint32_t Tile, std::uint32_t Grout, int Columns, int Rows, float Joint, bool bRunning, float Gloss,
               float Clouding)
{
    return [=, TileColor = FromHex(Tile), GroutColor = FromHex(Grout)](FVector2f UV) {
        const float RowAt = UV.y * static_cast<float>(Rows);
        const int Row = static_cast<int>(RowAt);
        const float Offset = bRunning && Row % 2 == 1 ? 0.5F : 0;
        const float ColumnAt = std::fmod(UV.x * static_cast<float>(Columns) + Offset, static_cast<float>(Columns));
        const int Column = static_cast<int>(ColumnAt);
        const FVector2f Inside(ColumnAt - static_cast<float>(Column), RowAt - static_cast<float>(Row));
        // Distance from the nearest joint, in tile widths, across the narrower side.
        const float Aspect = static_cast<float>(Columns) / static_cast<float>(Rows);
        const float Edge = std::min(std::min(Inside.x, 1 - Inside.x) / std::max(Aspect, 1.0F),
                                    std::min(Inside.y, 1 - Inside.y) / std::max(1 / Aspect, 1.0F));
        const float Face = Smooth(Joint / 2, Joint / 2 + 0.02F, Edge);

        const float Tint = Hash(Column, Row) - 0.5F;
        const float Cloud = Layers(UV * 4.0F, FVector2f(4), 4);
        const float Glaze = Noise(UV * 40.0F, FVector2f(40));
        const FVector3f Surface = TileColor * (1 + Tint * 0.08F + Cloud * Clouding);
        const FVector3f Color = Mix(GroutColor, Surface, Face);
        return FSurfacePoint{Color, Face * (0.9F + 0.02F * Glaze), glm::mix(0.9F, Gloss + 0.03F * Glaze, Face)};
    };
}

FPattern Weave(std::uint32_t Warp, std::uint32_t Weft, int Threads, float Fuzz)
{
    return [=, WarpColor = FromHex(Warp), WeftColor = FromHex(Weft)](FVector2f UV) {
        const FVector2f At = UV * static_cast<float>(Threads);
        const FIntPoint Cell(glm::floor(At));
        const FVector2f Inside = At - FVector2f(Cell);
        const bool bWarpOnTop = (Cell.x + Cell.y) % 2 == 0;
        // A thread is round across and swells over the crossing thread.
        const float Across = std::sin(std::numbers::pi_v<float> * (bWarpOnTop ? Inside.x : Inside.y));
        const float Over = std::sin(std::numbers::pi_v<float> * (bWarpOnTop ? Inside.y : Inside.x));
        const float Slub = Layers(FVector2f(bWarpOnTop ? UV.x : UV.y, bWarpOnTop ? UV.y : UV.x) * FVector2f(3, 60),
                                  FVector2f(3, 60), 2);
        const float Hair = Noise(UV * 128.0F, FVector2f(128));
        const FVector3f Color =
            (bWarpOnTop ? WarpColor : WeftColor) * (0.78F + 0.22F * Across + 0.08F * Slub + Fuzz * 0.1F * Hair);
        return FSurfacePoint{Color, 0.3F + 0.5F * Across * (0.6F + 0.4F * Over), 0.85F + 0.1F * Fuzz * Hair};
    };
}

FPattern Velvet(std::uint32_t Base)
{
    return [BaseColor = FromHex(Base)](FVector2f UV) {
        const float Pile = Layers(UV * 6.0F, FVector2f(6), 4);
        const float Hair = Noise(UV * 200.0F, FVector2f(200));
        const FVector3f Color = BaseColor * (0.9F + 0.15F * Pile + 0.05F * Hair);
        return FSurfacePoint{Color, 0.5F + 0.1F * Pile + 0.05F * Hair, 0.92F};
    };
}

FPattern Leather(std::uint32_t Base, float Gloss)
{
    return [=, BaseColor = FromHex(Base)](FVector2f UV) {
        const FCell Grain = Cells(UV, 48);
        const float Crease = Smooth(0.0F, 0.12F, Grain.Second - Grain.Nearest);
        const float Patina = Layers(UV * 3.0F, FVector2f(3), 4);
        const FVector3f Color = BaseColor * (0.8F + 0.15F * Crease + 0.12F * Patina + 0.05F * Grain.Id);
        return FSurfacePoint{Color, 0.3F + 0.5F * Crease - 0.1F * Grain.Nearest,
                             glm::mix(0.8F, Gloss, Crease) + 0.05F * Patina};
    };
}

FPattern Paint(std::uint32_t Base)
{
    return [BaseColor = FromHex(Base)](FVector2f UV) {
        const float Roller = Layers(UV * FVector2f(3, 12), FVector2f(3, 12), 3);
        const float Orange = Noise(UV * 90.0F, FVector2f(90));
        return FSurfacePoint{BaseColor * (0.985F + 0.02F * Roller), 0.5F + 0.05F * Orange + 0.03F * Roller, 0.85F};
    };
}

FPattern Brushed(std::uint32_t Base, float Gloss)
{
    return [=, BaseColor = FromHex(Base)](FVector2f UV) {
        const float Streaks = Layers(FVector2f(UV.x * 2, UV.y * 160), FVector2f(2, 160), 3);
        const float Marks = Noise(UV * 12.0F, FVector2f(12));
        return FSurfacePoint{BaseColor * (0.93F + 0.08F * Streaks), 0.5F + 0.1F * Streaks,
                             Gloss + 0.08F * Streaks + 0.04F * Marks};
    };
}

FPattern Frosted(std::uint32_t Base)
{
    return [BaseColor = FromHex(Base)](FVector2f UV) {
        const float Sand = Noise(UV * 120.0F, FVector2f(120));
        return FSurfacePoint{BaseColor, 0.5F + 0.2F * Sand, 0.35F + 0.05F * Sand};
    };
}

} // namespace Patterns
} // namespace Textures
