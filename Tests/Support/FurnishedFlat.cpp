#include "Tests/Support/FurnishedFlat.h"

#include "Platform/Scene/BasicShapes.h"

namespace FurnishedFlat {
namespace {

using Material = std::shared_ptr<UMaterialInterface>;
using Mesh = std::shared_ptr<const UStaticMesh>;

constexpr double Height = 280;

Material Make(FMaterialModel Model)
{
    return std::make_shared<UMaterialInterface>(std::move(Model));
}

Material Paint(FLinearColor Color, float Roughness = 0.9f)
{
    return Make({.BaseColor = Color, .Roughness = Roughness});
}

// Two metres of oak boards.
std::shared_ptr<UTexture2D> Boards()
{
    constexpr int Size = 512;
    constexpr int BoardWidth = 32;
    QImage Image(Size, Size, QImage::Format_ARGB32);
    for (int Row = 0; Row < Size; ++Row)
        for (int Column = 0; Column < Size; ++Column) {
            const int Board = Row / BoardWidth;
            const int Along = (Column + Board * 197) % Size;
            // Each board changes tone once along its length, at the butt joint every 256 texels.
            const int Piece = Along / 256;
            const double Tone = std::sin(Board * 12.9 + Piece * 7.3);
            const double Grain = std::sin(Row * 1.7 + 2 * std::sin(Along * 0.02 + Row * 0.21));
            const double Shade =
                (Row % BoardWidth == 0 || Along % 256 == 0 ? 0.75 : 1) * (1 + 0.06 * Tone + 0.025 * Grain);
            Image.setPixelColor(Column, Row, QColor::fromRgbF(0.72 * Shade, 0.58 * Shade, 0.43 * Shade));
        }
    return std::make_shared<UTexture2D>(Image);
}

// A box 2 across with rounded edges.
Mesh Cushion()
{
    FMeshData Data = BasicShapes::Sphere(1, 48, 32);
    for (FMeshVertex& Vertex : Data.Vertices) {
        constexpr float Squareness = 0.22f;
        const FVector3f Way = Vertex.Position;
        Vertex.Position = glm::sign(Way) * glm::pow(glm::abs(Way), FVector3f(Squareness));
        Vertex.Normal = glm::normalize(glm::sign(Way) * glm::pow(glm::abs(Way), FVector3f(2 - Squareness)));
    }
    return std::make_shared<UStaticMesh>(std::move(Data));
}

class Builder {
public:
    FScene Build()
    {
        AddShell();
        AddLounge();
        AddDiningCorner();
        AddBedroom();
        for (const FVector2D& Place : {FVector2D(130, 45), FVector2D(330, 45), FVector2D(520, 45), FVector2D(-190, 60)})
            Scene.Lights.Set(NewSceneId(), {.Type = ELocalLightType::Spot,
                                            .Emission = Warm(120),
                                            .Position = {Place, Height - 4},
                                            .Rotation = FRotator{-90, 0, 0}.Quaternion(),
                                            .InnerConeAngle = 20,
                                            .OuterConeAngle = 50});
        return std::move(Scene);
    }

private:
    static FLightEmission Warm(float Lumens)
    {
        return {.Intensity = Lumens, .Temperature = 3600, .bUseTemperature = true};
    }

    void Add(const Mesh& Shape, const Material& Look, const FTransform& Place = {})
    {
        Scene.Meshes.Set(NewSceneId(), {Shape, {Look}, Place.ToMatrix()});
    }

    // Stretches a shape that is 2 across between two corners.
    void Fit(const Mesh& Shape, const Material& Look, FVector Min, FVector Max)
    {
        Add(Shape, Look, {.Translation = (Min + Max) / 2.0, .Scale3D = glm::abs(Max - Min) / 2.0});
    }

    void Block(const Material& Look, FVector Min, FVector Max)
    {
        Add(std::make_shared<UStaticMesh>(BasicShapes::Box(glm::abs(Max - Min) / 2.0)), Look,
            {.Translation = (Min + Max) / 2.0});
    }

    // The wall runs along the axis, and the opening goes from Span.x to Span.y and from Sill to 235. A window has a
    // sill.
    void Wall(FVector Min, FVector Max, int Axis, FVector2D Span, double Sill)
    {
        constexpr double Head = 235;
        const auto Piece = [&](const Material& Look, FVector2D Along, FVector2D Up, double Inset = 0) {
            FVector From(FVector2D(Min) + Inset, Up.x);
            FVector To(FVector2D(Max) - Inset, Up.y);
            From[Axis] = Along.x;
            To[Axis] = Along.y;
            Block(Look, From, To);
        };
        Piece(Plaster, {Min[Axis], Span.x}, {0, Height});
        Piece(Plaster, {Span.y, Max[Axis]}, {0, Height});
        Piece(Plaster, Span, {Head, Height});
        if (Sill == 0)
            return;
        Piece(Plaster, Span, {0, Sill});
        Piece(Glass, Span, {Sill, Head}, 9.5);
        for (const double Up : {Sill, Head - 5})
            Piece(Dark, Span, {Up, Up + 5}, 7);
        for (const double Share : {0.0, 1 / 3.0, 2 / 3.0, 1.0}) {
            const double Along = std::lerp(Span.x, Span.y - 5, Share);
            Piece(Dark, {Along, Along + 5}, {Sill + 5, Head - 5}, 7);
        }
    }

    void AddShell()
    {
        Block(Make({.BaseColor = Colors::White,
                    .Roughness = 0.35f,
                    .BaseColorTexture = Boards(),
                    .UVScale = FVector2f(0.5f)}),
              {-392, -20, -10}, {620, 470, 0});
        Add(std::make_shared<UStaticMesh>(BasicShapes::Plane({506, 245})), Plaster,
            {FRotator{0, 0, 180}.Quaternion(), {114, 225, Height}});
        Block(Paint({0.33f, 0.42f, 0.40f}), {-392, -20, 0}, {620, 0, Height});
        Block(Plaster, {-392, 0, 0}, {-372, 450, Height});
        Wall({600, 0, 0}, {620, 450, 0}, 1, {110, 370}, 45);
        Wall({-6, 450, 0}, {620, 470, 0}, 0, {230, 470}, 85);
        Wall({-392, 450, 0}, {-6, 470, 0}, 0, {-280, -100}, 85);
        Wall({-12, 0, 0}, {0, 450, 0}, 1, {320, 410}, 0);
    }

    void Legs(const Material& Look, FVector2D Min, FVector2D Max, double Top)
    {
        for (const double X : {Min.x, Max.x})
            for (const double Y : {Min.y, Max.y})
                Fit(Rod, Look, {X - 1.8, Y - 1.8, 0}, {X + 1.8, Y + 1.8, Top});
    }

    void Lamp(FVector Place, double Foot, float Lumens)
    {
        Fit(Rod, Brass, {FVector2D(Place) - 0.8, Foot},
            {FVector2D(Place) + 0.8, Place.z + (Foot > Place.z ? 15 : -15)});
        Fit(Ball, Opal, Place - 15.0, Place + 15.0);
        Scene.Lights.Set(NewSceneId(), {.Emission = Warm(Lumens), .Position = Place, .SourceRadius = 15});
    }

    void AddLounge()
    {
        Block(Paint({0.62f, 0.58f, 0.52f}), {270, 70, 0}, {540, 270, 1.5});
        Legs(Dark, {295, 20}, {515, 88}, 16);
        Fit(Soft, Linen, {285, 8, 14}, {525, 98, 32});
        for (const double X : {278.0, 510.0})
            Fit(Soft, Linen, {X, 8, 14}, {X + 22, 100, 62});
        for (const double X : {300.0, 405.0}) {
            Fit(Soft, Linen, {X, 25, 30}, {X + 105, 102, 47});
            Fit(Soft, Linen, {X, 6, 40}, {X + 105, 32, 86});
        }
        Add(Soft, Rust, {FRotator{0, 15, -20}.Quaternion(), {478, 44, 64}, {20, 6, 19}});
        Fit(Rod, Walnut, {360, 140, 36}, {450, 230, 39});
        Legs(Dark, {380, 160}, {430, 210}, 36);
        Fit(Ball, Brass, {395, 175, 39}, {413, 193, 57});
        Block(Dark, {345, 0, 125}, {465, 3, 205});
        Block(Paint({0.8f, 0.72f, 0.6f}), {348, 3, 128}, {462, 3.5, 202});
        Block(Rust, {370, 3.5, 142}, {412, 4, 188});
        Lamp({565, 40, 150}, 0, 90);

        Fit(Rod, Plaster, {535, 385, 0}, {573, 423, 40});
        const Material Green = Paint({0.07f, 0.2f, 0.06f}, 0.5f);
        for (int Leaf = 0; Leaf < 30; ++Leaf) {
            const FRotator Turn{25 + Leaf * 1.8, Leaf * 137.5, 0};
            Add(Ball, Green,
                {Turn.Quaternion(), FVector(554, 404, 42 + Leaf * 2.6) + Turn.GetForwardVector() * 22.0, {22, 6, 0.6}});
        }
    }

    void AddDiningCorner()
    {
        Block(Walnut, {270, 340, 72}, {420, 425, 75});
        Legs(Walnut, {278, 348}, {412, 417}, 72);
        for (const double X : {290.0, 358.0}) {
            Fit(Soft, Rust, {X, 310, 42}, {X + 42, 352, 48});
            Fit(Soft, Rust, {X, 306, 58}, {X + 42, 311, 82});
            Legs(Dark, {X + 4, 314}, {X + 38, 348}, 43);
            Legs(Dark, {X + 4, 312}, {X + 38, 312}, 70);
        }
        Lamp({345, 382, 185}, Height, 110);
    }

    void AddBedroom()
    {
        Block(Walnut, {-280, 2, 0}, {-100, 10, 100});
        Fit(Soft, Linen, {-275, 10, 8}, {-105, 215, 50});
        Fit(Soft, Rust, {-278, 140, 20}, {-102, 218, 53});
        for (const double X : {-345.0, -85.0}) {
            Block(Walnut, {X, 2, 0}, {X + 48, 42, 45});
            Lamp({X + 24, 22, 75}, 45, 50);
        }
    }

    FScene Scene;
    const Mesh Soft = Cushion();
    const Mesh Rod = std::make_shared<UStaticMesh>(BasicShapes::Cylinder(1, 1));
    const Mesh Ball = std::make_shared<UStaticMesh>(BasicShapes::Sphere(1, 36, 20));
    const Material Plaster = Paint({0.82f, 0.81f, 0.79f});
    const Material Linen = Paint({0.6f, 0.57f, 0.52f});
    const Material Rust = Paint({0.5f, 0.16f, 0.07f});
    const Material Walnut = Paint({0.2f, 0.1f, 0.05f}, 0.35f);
    const Material Dark = Paint({0.03f, 0.03f, 0.035f}, 0.45f);
    const Material Brass = Make({.BaseColor = {0.9f, 0.68f, 0.32f}, .Metallic = 1, .Roughness = 0.2f});
    const Material Opal = Make({.Emissive = {3, 2.4f, 1.6f}});
    const Material Glass = Make({.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0.08f});
};

} // namespace

FScene Build()
{
    return Builder().Build();
}

FSceneView InsideView(QSize Size)
{
    return {.Location = {60, 270, 135}, .Rotation = {-5, -10, 0}, .Size = Size};
}

FSceneView OrbitView(QSize Size, double Yaw)
{
    const FRotator Rotation{-52, Yaw, 0};
    return {
        .Location = FVector(114, 225, 100) - Rotation.GetForwardVector() * 900.0, .Rotation = Rotation, .Size = Size};
}

} // namespace FurnishedFlat
