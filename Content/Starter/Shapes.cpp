#include "Content/Starter/Shapes.h"

#include "Platform/Core/Transform.h"
#include "Platform/Scene/BasicShapes.h"

namespace Shapes {
namespace {

constexpr float CentimetresPerRepeat = 100;
constexpr float Pi = std::numbers::pi_v<float>;

// Offsets from the flat middle of a face towards its rounded rim, at even angles up to the 45 degrees where the next
// face takes over, and the flat span between the two rims.
std::vector<float> FaceSamples(float Half, float Radius, int Segments)
{
    const float Inner = std::max(Half - Radius, 0.0F);
    std::vector<float> Samples;
    for (int Step = Segments; Step >= 0; --Step)
        Samples.push_back(-Inner - Radius * std::tan(Pi / 4 * static_cast<float>(Step) / static_cast<float>(Segments)));
    if (Inner == 0)
        Samples.pop_back();
    for (int Step = 0; Step <= Segments; ++Step)
        Samples.push_back(Inner + Radius * std::tan(Pi / 4 * static_cast<float>(Step) / static_cast<float>(Segments)));
    return Samples;
}

// The frame that the profile of a sweep lies in at one point of its path.
struct FFrame {
    FVector3f Side;
    FVector3f Up;
};

FFrame FrameAt(const std::vector<FVector3f>& Path, std::size_t Index, FVector3f WorldUp)
{
    const FVector3f Before = Path[Index == 0 ? 0 : Index - 1];
    const FVector3f After = Path[std::min(Index + 1, Path.size() - 1)];
    const FVector3f Along = Math::SafeNormal(After - Before);
    FVector3f Side = Math::SafeNormal(glm::cross(WorldUp, Along));
    if (Math::IsNearlyZero(Side))
        Side = Math::SafeNormal(glm::cross(FVector3f(1, 0, 0), Along));
    return {Side, glm::cross(Along, Side)};
}

} // namespace

FMeshData Grid(int Columns, int Rows, const std::function<FMeshVertex(int, int)>& At)
{
    FMeshData Mesh;
    for (int Row = 0; Row <= Rows; ++Row)
        for (int Column = 0; Column <= Columns; ++Column)
            Mesh.Vertices.push_back(At(Column, Row));
    const auto Index = [&](int Column, int Row) { return static_cast<std::uint32_t>(Row * (Columns + 1) + Column); };
    for (int Row = 0; Row < Rows; ++Row)
        for (int Column = 0; Column < Columns; ++Column)
            Mesh.Indices.insert(Mesh.Indices.end(),
                                {Index(Column, Row), Index(Column + 1, Row + 1), Index(Column + 1, Row),
                                 Index(Column, Row), Index(Column, Row + 1), Index(Column + 1, Row + 1)});
    return Mesh;
}

FMeshData RoundedBox(FVector3f Size, float Radius, int Segments)
{
    const FVector3f Half = Size / 2.0F;
    Radius = std::clamp(Radius, 0.0F, std::min({Half.x, Half.y, Half.z}));
    const FVector3f Inner = Half - Radius;
    FMeshData Mesh;
    for (int Axis = 0; Axis < 3; ++Axis) {
        for (const float Sign : {1.0F, -1.0F}) {
            // Columns and rows run along the other two axes, in the order that makes the face look outwards.
            const int First = Sign > 0 ? (Axis + 1) % 3 : (Axis + 2) % 3;
            const int Second = Sign > 0 ? (Axis + 2) % 3 : (Axis + 1) % 3;
            const std::vector<float> Across = FaceSamples(Half[First], Radius, Segments);
            const std::vector<float> Down = FaceSamples(Half[Second], Radius, Segments);
            FMeshData Face =
                Grid(static_cast<int>(Across.size()) - 1, static_cast<int>(Down.size()) - 1, [&](int Column, int Row) {
                    FVector3f Flat(0);
                    Flat[Axis] = Sign * Half[Axis];
                    Flat[First] = Across[Column];
                    Flat[Second] = Down[Row];
                    const FVector3f Core = glm::clamp(Flat, -Inner, Inner);
                    const FVector3f Normal = Math::SafeNormal(Flat - Core);
                    const FVector2f UV = FVector2f(Across[Column], -Down[Row]) / CentimetresPerRepeat;
                    return FMeshVertex{Core + Normal * Radius, Normal, UV};
                });
            Mesh.Append(Face);
        }
    }
    Mesh.Sections.clear();
    return Mesh;
}

FMeshData Cushion(FVector3f Size, float Radius, float Puff)
{
    FMeshData Mesh = RoundedBox(Size, Radius, 6);
    const FVector3f Half = Size / 2.0F;
    for (FMeshVertex& Vertex : Mesh.Vertices) {
        const FVector2f Across = FVector2f(Vertex.Position) / FVector2f(Half);
        const float Swell = std::max(0.0F, (1 - Across.x * Across.x) * (1 - Across.y * Across.y));
        Vertex.Position.z *= 1 + Puff / Half.z * std::sqrt(Swell);
        Vertex.Normal = FVector3f(0);
    }
    return Mesh;
}

FMeshData Lathe(const std::vector<FVector2f>& Profile, int Sides)
{
    return BasicShapes::Revolve(Profile, Sides);
}

FMeshData Sweep(const std::vector<FVector2f>& Profile, const std::vector<FVector3f>& Path, bool bCapped, FVector3f Up)
{
    if (Profile.size() < 2 || Path.size() < 2)
        return {};
    std::vector<FFrame> Frames;
    std::vector<float> Travelled{0};
    for (std::size_t Index = 0; Index < Path.size(); ++Index) {
        Frames.push_back(FrameAt(Path, Index, Up));
        if (Index > 0)
            Travelled.push_back(Travelled.back() + glm::distance(Path[Index - 1], Path[Index]));
    }
    std::vector<float> Around{0};
    for (std::size_t Index = 1; Index <= Profile.size(); ++Index)
        Around.push_back(Around.back() + glm::distance(Profile[Index - 1], Profile[Index % Profile.size()]));

    const auto PointAt = [&](std::size_t Corner, std::size_t Row) {
        const FVector2f Point = Profile[Corner % Profile.size()];
        return Path[Row] + Frames[Row].Side * Point.x + Frames[Row].Up * Point.y;
    };
    FMeshData Mesh =
        Grid(static_cast<int>(Profile.size()), static_cast<int>(Path.size()) - 1, [&](int Corner, int Row) {
            return FMeshVertex{PointAt(Corner, Row), FVector3f(0),
                               FVector2f(Around[Corner], Travelled[Row]) / CentimetresPerRepeat};
        });
    if (!bCapped)
        return Mesh;
    for (const bool bEnd : {false, true}) {
        const std::size_t Row = bEnd ? Path.size() - 1 : 0;
        const auto Centre = static_cast<std::uint32_t>(Mesh.Vertices.size());
        const FVector3f Along = glm::cross(Frames[Row].Side, Frames[Row].Up) * (bEnd ? 1.0F : -1.0F);
        FVector2f Middle(0);
        for (const FVector2f& Point : Profile)
            Middle += Point / static_cast<float>(Profile.size());
        Mesh.Vertices.push_back({Path[Row] + Frames[Row].Side * Middle.x + Frames[Row].Up * Middle.y, Along,
                                 Middle / CentimetresPerRepeat});
        for (std::size_t Corner = 0; Corner < Profile.size(); ++Corner)
            Mesh.Vertices.push_back({PointAt(Corner, Row), Along, Profile[Corner] / CentimetresPerRepeat});
        for (std::uint32_t Corner = 0; Corner < Profile.size(); ++Corner) {
            const std::uint32_t Here = Centre + 1 + Corner;
            const std::uint32_t Next = Centre + 1 + (Corner + 1) % static_cast<std::uint32_t>(Profile.size());
            Mesh.Indices.insert(Mesh.Indices.end(), {Centre, bEnd ? Next : Here, bEnd ? Here : Next});
        }
    }
    return Mesh;
}

FMeshData Tube(const std::vector<FVector3f>& Path, float Radius, int Sides)
{
    return Sweep(Circle(Radius, Sides), Path);
}

std::vector<FVector2f> Circle(float Radius, int Sides)
{
    std::vector<FVector2f> Points;
    for (int Side = 0; Side < Sides; ++Side) {
        const float Angle = 2 * Pi * static_cast<float>(Side) / static_cast<float>(Sides);
        Points.emplace_back(Radius * std::cos(Angle), Radius * std::sin(Angle));
    }
    return Points;
}

std::vector<FVector2f> RoundedRectangle(FVector2f Size, float Radius, int CornerSides)
{
    const FVector2f Inner = glm::max(Size / 2.0F - Radius, FVector2f(0));
    const FVector2f Corners[] = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    std::vector<FVector2f> Points;
    for (int Corner = 0; Corner < 4; ++Corner) {
        for (int Step = 0; Step <= CornerSides; ++Step) {
            const float Angle =
                Pi / 2 * (static_cast<float>(Corner) - 1 + static_cast<float>(Step) / static_cast<float>(CornerSides));
            Points.push_back(Corners[Corner] * Inner + Radius * FVector2f(std::cos(Angle), std::sin(Angle)));
        }
    }
    return Points;
}

FMeshData Leaf(float Length, float Width, float Bend)
{
    constexpr int Along = 10;
    constexpr int Across = 4;
    return Grid(Along, Across, [&](int Step, int Lane) {
        const float T = static_cast<float>(Step) / Along;
        const float S = static_cast<float>(Lane) / Across * 2 - 1;
        const float HalfWidth = Width / 2 * std::sin(Pi * std::pow(T, 0.8F));
        // The blade folds a little along its midrib and droops towards its tip.
        const float Height = -Bend * T * T + std::abs(S) * HalfWidth * 0.25F;
        return FMeshVertex{{Length * T, S * HalfWidth, Height}, FVector3f(0), FVector2f(T, (S + 1) / 2)};
    });
}

FMatrix Place(FVector3f Location, float Yaw, FVector3f Scale)
{
    return FTransform{.Rotation = FRotator{0, Yaw, 0}.Quaternion(), .Translation = Location, .Scale3D = Scale}
        .ToMatrix();
}

FMatrix Orient(FVector3f Location, float Pitch, float Yaw, float Roll)
{
    return FTransform{.Rotation = FRotator{Pitch, Yaw, Roll}.Quaternion(), .Translation = Location}.ToMatrix();
}

} // namespace Shapes
