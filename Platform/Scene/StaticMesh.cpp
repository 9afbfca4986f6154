#include "Platform/Scene/StaticMesh.h"

namespace {

constexpr int MaxMaterialIndex = 65535;

// Returns the bounds of the sound triangles.
FBox CollapseBrokenTriangles(FMeshData& Data)
{
    const auto IsSound = [&](std::uint32_t Index) {
        return Index < Data.Vertices.size() && Math::IsFinite(Data.Vertices[Index].Position);
    };
    Data.Indices.resize(Data.Vertices.empty() ? 0 : Data.Indices.size() / 3 * 3);
    FBox3f Bounds;
    for (std::size_t First = 0; First < Data.Indices.size(); First += 3) {
        const std::span Corners(&Data.Indices[First], 3);
        if (!std::ranges::all_of(Corners, IsSound)) {
            std::ranges::fill(Corners, 0);
            continue;
        }
        for (const std::uint32_t Corner : Corners)
            Bounds += Data.Vertices[Corner].Position;
    }
    for (FMeshVertex& Vertex : Data.Vertices) {
        if (!Math::IsFinite(Vertex.Position))
            Vertex.Position = Bounds.GetCenter();
        if (!Math::IsFinite(Vertex.UV))
            Vertex.UV = {};
    }
    // One coordinate for each vertex in each channel that the data have, and no more channels than a mesh holds.
    if (Data.GetNumUVChannels() > FMeshData::MaxUVChannels)
        Data.ExtraUVs.resize(FMeshData::MaxUVChannels - 1);
    for (std::vector<FVector2f>& Coordinates : Data.ExtraUVs) {
        Coordinates.resize(Data.Vertices.size(), FVector2f(0));
        for (FVector2f& Coordinate : Coordinates)
            if (!Math::IsFinite(Coordinate))
                Coordinate = {};
    }
    return Bounds.bIsValid ? FBox(Bounds.Min, Bounds.Max) : FBox();
}

void CoverWithSections(FMeshData& Data)
{
    if (Data.Sections.empty() && !Data.Indices.empty())
        Data.Sections.emplace_back();
    int Next = 0;
    for (FMeshSection& Section : Data.Sections) {
        const int Left = Data.GetNumTriangles() - Next;
        Section.FirstTriangle = Next;
        Section.NumTriangles = &Section == &Data.Sections.back() ? Left : std::clamp(Section.NumTriangles, 0, Left);
        Section.MaterialIndex = std::clamp(Section.MaterialIndex, 0, MaxMaterialIndex);
        Next += Section.NumTriangles;
    }
}

void FillMissingNormals(FMeshData& Data)
{
    const auto LacksNormal = [](const FMeshVertex& Vertex) { return !std::isnormal(Math::SizeSquared(Vertex.Normal)); };
    if (std::ranges::none_of(Data.Vertices, LacksNormal))
        return;
    std::vector<FVector> Sums(Data.Vertices.size());
    for (std::size_t First = 0; First < Data.Indices.size(); First += 3) {
        const auto Corner = [&](int Index) { return FVector(Data.Vertices[Data.Indices[First + Index]].Position); };
        const FVector Normal = glm::cross(Corner(2) - Corner(0), Corner(1) - Corner(0));
        for (int Index = 0; Index < 3; ++Index)
            Sums[Data.Indices[First + Index]] += Normal;
    }
    for (std::size_t Index = 0; Index < Sums.size(); ++Index)
        if (LacksNormal(Data.Vertices[Index]))
            Data.Vertices[Index].Normal = Math::SizeSquared(Sums[Index]) > 0 ? glm::normalize(Sums[Index]) : Math::Up;
}

} // namespace

UStaticMesh::UStaticMesh(FMeshData InData, FMaterialList InMaterials)
    : Data(std::move(InData)), Materials(std::move(InMaterials)), Bounds(CollapseBrokenTriangles(Data))
{
    CoverWithSections(Data);
    FillMissingNormals(Data);
    for (const FMeshSection& Section : Data.Sections)
        Materials.resize(std::max<std::size_t>(Materials.size(), Section.MaterialIndex + 1));

    double Farthest = 0;
    for (const FMeshVertex& Vertex : Data.Vertices)
        Farthest = std::max(Farthest, Math::SizeSquared(FVector(Vertex.Position) - Bounds.GetCenter()));
    SphereRadius = std::min(std::sqrt(Farthest), glm::length(Bounds.GetExtent()));
}

UStaticMesh::~UStaticMesh()
{
    ReleasedCount.fetch_add(1, std::memory_order_release);
}

int UStaticMesh::GetSectionOfFace(int FaceIndex) const
{
    if (FaceIndex < 0 || FaceIndex >= GetNumTriangles())
        return -1;
    const auto After = std::ranges::upper_bound(Data.Sections, FaceIndex, {}, &FMeshSection::FirstTriangle);
    return static_cast<int>(After - Data.Sections.begin()) - 1;
}

void UStaticMesh::SetDistanceFieldData(std::shared_ptr<const FDistanceFieldVolumeData> Data)
{
    DistanceFieldData = std::move(Data);
    ++LatestFieldRevision;
}

void UStaticMesh::SetCardRepresentationData(std::shared_ptr<const FCardRepresentationData> Data)
{
    CardData = std::move(Data);
    ++LatestFieldRevision;
}
