#include "Platform/MeshUtilities/UniqueUVLayout.h"

#include "Platform/Core/Box.h"
#include "Platform/MeshUtilities/MeshUtilities.h"

#include <map>
#include <numeric>

namespace {

constexpr float CoincidentThreshold = 0.00002f;
constexpr float PaddingTexels = 2;

// The faces of the temporary mesh, with the corners whose UVs are laid out.
struct FLayoutMesh {
    std::vector<FVector3f> Positions;
    std::vector<std::uint32_t> Wedges;
    std::vector<FVector2f> UVs;
};

int FindRoot(std::vector<int>& Parents, int Face)
{
    while (Parents[Face] != Face)
        Face = Parents[Face] = Parents[Parents[Face]];
    return Face;
}

// Faces joined through corners at one place with one UV.
std::vector<int> FindCharts(const FLayoutMesh& Mesh, const FOverlappingCorners& Corners)
{
    std::vector<int> Parents(Mesh.Wedges.size() / 3);
    std::iota(Parents.begin(), Parents.end(), 0);
    for (int Wedge = 0; Wedge < std::ssize(Mesh.Wedges); ++Wedge)
        for (const int Other : Corners.FindIfOverlapping(Wedge))
            if (Other / 3 != Wedge / 3 && Mesh.UVs[Other] == Mesh.UVs[Wedge])
                Parents[FindRoot(Parents, Other / 3)] = FindRoot(Parents, Wedge / 3);
    for (int Face = 0; Face < std::ssize(Parents); ++Face)
        Parents[Face] = FindRoot(Parents, Face);
    return Parents;
}

struct FChart {
    std::vector<int> Faces;
    FBox2D Bounds;
    // Surface units per UV unit, so that every chart gets texels by its area.
    double Density = 1;
    FVector2D Offset{0};
};

// Places the charts on shelves at a scale; false when they do not fit into the square of the given side.
bool Shelve(std::vector<FChart>& Charts, double Scale, double Side)
{
    double X = PaddingTexels, Y = PaddingTexels, ShelfHeight = 0;
    for (FChart& Chart : Charts) {
        const FVector2D Size = Chart.Bounds.GetSize() * Chart.Density * Scale + 1.0;
        if (X + Size.x + PaddingTexels > Side) {
            X = PaddingTexels;
            Y += ShelfHeight + PaddingTexels;
            ShelfHeight = 0;
        }
        if (X + Size.x + PaddingTexels > Side || Y + Size.y + PaddingTexels > Side)
            return false;
        Chart.Offset = {X, Y};
        X += Size.x + PaddingTexels;
        ShelfHeight = std::max(ShelfHeight, Size.y);
    }
    return true;
}

} // namespace

bool GenerateUniqueUVLayout(const FRawMesh& RawMesh, int TextureResolution, bool bMergeIdenticalFaces,
                            std::vector<FVector2f>& OutTexCoords)
{
    const std::vector<FVector2f>& Source = RawMesh.WedgeTexCoords[0];
    const std::size_t FaceCount = RawMesh.WedgeIndices.size() / 3;
    if (Source.size() < FaceCount * 3)
        return false;
    FLayoutMesh Mesh{.Positions = RawMesh.VertexPositions};
    std::vector<int> Record(FaceCount);
    using FFaceKey = std::tuple<int, float, float, float, float, float, float>;
    std::map<FFaceKey, int> Unique;
    for (std::size_t Face = 0; Face < FaceCount; ++Face) {
        const FVector2f* UV = &Source[Face * 3];
        const int Material = Face < RawMesh.FaceMaterialIndices.size() ? RawMesh.FaceMaterialIndices[Face] : 0;
        const FFaceKey Key(Material, UV[0].x, UV[0].y, UV[1].x, UV[1].y, UV[2].x, UV[2].y);
        if (bMergeIdenticalFaces)
            if (const auto Found = Unique.find(Key); Found != Unique.end()) {
                Record[Face] = Found->second;
                continue;
            }
        Record[Face] = static_cast<int>(Mesh.Wedges.size() / 3);
        if (bMergeIdenticalFaces)
            Unique.emplace(Key, Record[Face]);
        for (int Corner = 0; Corner < 3; ++Corner) {
            Mesh.Wedges.push_back(RawMesh.WedgeIndices[Face * 3 + Corner]);
            Mesh.UVs.push_back(UV[Corner]);
        }
    }

    FOverlappingCorners Corners;
    IMeshUtilities_H::Get().FindCoincidentCorners(Corners, Mesh.Positions, Mesh.Wedges, CoincidentThreshold);
    const std::vector<int> ChartOfFace = FindCharts(Mesh, Corners);
    std::map<int, FChart> ByRoot;
    for (int Face = 0; Face < std::ssize(ChartOfFace); ++Face)
        ByRoot[ChartOfFace[Face]].Faces.push_back(Face);
    std::vector<FChart> Charts;
    for (auto& [Root, Chart] : ByRoot) {
        double SurfaceArea = 0, UVArea = 0;
        for (const int Face : Chart.Faces) {
            const auto P = [&](int C) { return FVector(Mesh.Positions[Mesh.Wedges[Face * 3 + C]]); };
            const auto T = [&](int C) { return FVector2D(Mesh.UVs[Face * 3 + C]); };
            SurfaceArea += glm::length(glm::cross(P(1) - P(0), P(2) - P(0))) / 2;
            UVArea += std::abs(Math::Cross(T(1) - T(0), T(2) - T(0))) / 2;
            for (int Corner = 0; Corner < 3; ++Corner)
                Chart.Bounds += T(Corner);
        }
        Chart.Density = UVArea > 0 && SurfaceArea > 0 ? std::sqrt(SurfaceArea / UVArea) : 1;
        Charts.push_back(std::move(Chart));
    }
    std::ranges::sort(Charts, std::greater{},
                      [](const FChart& Chart) { return Chart.Bounds.GetSize().y * Chart.Density; });

    // The largest scale at which the shelves still fit, found by halving.
    const double Side = std::clamp(TextureResolution / 4, 32, 512);
    double Low = 0, High = 1;
    while (Shelve(Charts, High, Side) && High < 1e12)
        High *= 2;
    for (int Step = 0; Step < 40; ++Step)
        (Shelve(Charts, (Low + High) / 2, Side) ? Low : High) = (Low + High) / 2;
    if (!Shelve(Charts, Low, Side))
        return false;

    std::vector<FVector2f> Packed(Mesh.UVs.size());
    for (const FChart& Chart : Charts)
        for (const int Face : Chart.Faces)
            for (int Corner = 0; Corner < 3; ++Corner) {
                const int Wedge = Face * 3 + Corner;
                const FVector2D Texel =
                    Chart.Offset + 0.5 + (FVector2D(Mesh.UVs[Wedge]) - Chart.Bounds.Min) * Chart.Density * Low;
                Packed[Wedge] = FVector2f(Texel / Side);
            }
    OutTexCoords.resize(FaceCount * 3);
    for (std::size_t Face = 0; Face < FaceCount; ++Face)
        for (int Corner = 0; Corner < 3; ++Corner)
            OutTexCoords[Face * 3 + Corner] = Packed[Record[Face] * 3 + Corner];
    return true;
}
