#include "Platform/Scene/BasicShapes.h"

#include "Platform/Core/Assets.h"
#include "Platform/Scene/StaticMesh.h"

namespace BasicShapes {
namespace {

constexpr float CentimetresPerRepeat = 100;
constexpr float Pi = std::numbers::pi_v<float>;

// The face looks towards Across x Down.
void AddFace(FMeshData& Mesh, FVector3f Centre, FVector3f Across, FVector3f Down, FVector2f HalfSize)
{
    const auto First = static_cast<std::uint32_t>(Mesh.Vertices.size());
    for (const FVector2f& Corner : {FVector2f(-1, -1), FVector2f(1, -1), FVector2f(1, 1), FVector2f(-1, 1)}) {
        const FVector2f Offset = Corner * HalfSize;
        Mesh.Vertices.push_back({Centre + Across * Offset.x + Down * Offset.y, glm::cross(Across, Down),
                                 (Offset + HalfSize) / CentimetresPerRepeat});
    }
    for (const std::uint32_t Corner : {0, 2, 1, 0, 3, 2})
        Mesh.Indices.push_back(First + Corner);
}

} // namespace

FMeshData Plane(FVector2f HalfSize)
{
    FMeshData Mesh;
    AddFace(Mesh, {}, Math::Forward, Math::Right, HalfSize);
    return Mesh;
}

FMeshData Box(FVector3f HalfSize)
{
    FMeshData Mesh;
    const auto Along = [&](FVector3f Axis) { return glm::dot(glm::abs(Axis), HalfSize); };
    for (const FVector3f Normal : {Math::Forward, -Math::Forward, Math::Right, -Math::Right, Math::Up, -Math::Up}) {
        const FVector3f Down = Normal.z == 0 ? -Math::Up : Math::Right;
        const FVector3f Across = glm::cross(Down, Normal);
        AddFace(Mesh, Normal * HalfSize, Across, Down, {Along(Across), Along(Down)});
    }
    return Mesh;
}

FMeshData Sphere(float Radius, int Sides, int Rings)
{
    std::vector<FVector2f> Profile{{0, -Radius}};
    for (int Ring = 1; Ring < Rings; ++Ring) {
        const float Angle = Pi * static_cast<float>(Ring) / static_cast<float>(Rings);
        Profile.emplace_back(Radius * std::sin(Angle), -Radius * std::cos(Angle));
    }
    Profile.emplace_back(0, Radius);
    FMeshData Mesh = Revolve(Profile, Sides);
    for (FMeshVertex& Vertex : Mesh.Vertices)
        Vertex.Normal = Math::SafeNormal(Vertex.Position);
    return Mesh;
}

FMeshData Cylinder(float Radius, float HalfHeight, int Sides)
{
    const FVector2f Foot(Radius, -HalfHeight);
    const FVector2f Rim(Radius, HalfHeight);
    return Revolve({{0, -HalfHeight}, Foot, Foot, Rim, Rim, {0, HalfHeight}}, Sides);
}

FMeshData Cone(float Radius, float HalfHeight, int Sides)
{
    const FVector2f Foot(Radius, -HalfHeight);
    return Revolve({{0, -HalfHeight}, Foot, Foot, {0, HalfHeight}}, Sides);
}

FMeshData Revolve(const std::vector<FVector2f>& Profile, int Sides)
{
    Sides = std::max(Sides, 3);
    float Widest = 0;
    for (const FVector2f& Point : Profile)
        Widest = std::max(Widest, Point.x);

    FMeshData Mesh;
    float Travelled = 0;
    for (std::size_t Row = 0; Row < Profile.size(); ++Row) {
        const FVector2f Point = Profile[Row];
        const FVector2f Before = Profile[Row == 0 ? 0 : Row - 1];
        const FVector2f After = Profile[std::min(Row + 1, Profile.size() - 1)];
        const FVector2f Tangent = Math::SafeNormal(Math::SafeNormal(Point - Before) + Math::SafeNormal(After - Point));
        Travelled += glm::distance(Before, Point);
        for (int Side = 0; Side <= Sides; ++Side) {
            const float Angle = 2 * Pi * static_cast<float>(Side) / static_cast<float>(Sides);
            const FVector2f Out = Side == Sides ? FVector2f(1, 0) : FVector2f(std::cos(Angle), std::sin(Angle));
            const FVector2f UV = Tangent.y == 0 ? Out * Point.x : FVector2f(-Angle * Widest, -Travelled);
            const auto Here = static_cast<std::uint32_t>(Mesh.Vertices.size());
            Mesh.Vertices.push_back(
                {{Out * Point.x, Point.y}, {Out * Tangent.y, -Tangent.x}, UV / CentimetresPerRepeat});
            if (Side == 0 || Point == Before)
                continue;
            const std::uint32_t Below = Here - Sides - 1;
            if (Before.x != 0)
                Mesh.Indices.insert(Mesh.Indices.end(), {Below - 1, Here, Below});
            if (Point.x != 0)
                Mesh.Indices.insert(Mesh.Indices.end(), {Below - 1, Here - 1, Here});
        }
    }
    return Mesh;
}

void RegisterAssets()
{
    static constexpr float Half = 50;
    const QString Folder = "/Engine/BasicShapes/";
    const std::pair<const char*, FMeshData (*)()> Shapes[] = {{"Cube", [] { return Box(FVector3f(Half)); }},
                                                              {"Sphere", [] { return Sphere(Half); }},
                                                              {"Cylinder", [] { return Cylinder(Half, Half); }},
                                                              {"Cone", [] { return Cone(Half, Half); }},
                                                              {"Plane", [] { return Plane(FVector2f(Half)); }}};
    for (const auto& [Name, Build] : Shapes)
        RegisterAsset<UStaticMesh>(Folder + Name, [Make = Build] {
            return std::make_shared<UStaticMesh>(Make(), FMaterialList{UMaterialInterface::GetDefault()});
        });
    RegisterAsset<UMaterialInterface>(Folder + "BasicShapeMaterial", UMaterialInterface::GetDefault);
}

} // namespace BasicShapes
