#include "Platform/MeshUtilities/RawMesh.h"

#include "Platform/MeshUtilities/MeshUtilities.h"

namespace {

constexpr float FrameThreshold = 0.00002f;
constexpr float UVThreshold = 1.0f / 1024.0f;
constexpr std::size_t MostReorderedWedges = 300000;

bool VerticesEqual(const FStaticMeshBuildVertex& A, const FStaticMeshBuildVertex& B, float Threshold)
{
    if (!Math::IsNearlyEqual(A.Position, B.Position, Threshold) ||
        !Math::IsNearlyEqual(A.TangentX, B.TangentX, FrameThreshold) ||
        !Math::IsNearlyEqual(A.TangentY, B.TangentY, FrameThreshold) ||
        !Math::IsNearlyEqual(A.TangentZ, B.TangentZ, FrameThreshold) || A.Color != B.Color)
        return false;
    for (int Channel = 0; Channel < MaxMeshTexCoords; ++Channel)
        if (!Math::IsNearlyEqual(A.UVs[Channel], B.UVs[Channel], UVThreshold))
            return false;
    return true;
}

template <class T>
bool HasOnePerWedgeOrNone(const std::vector<T>& Array, std::size_t Wedges)
{
    return Array.empty() || Array.size() == Wedges;
}

// The wedge's frame divided by the build scale, so that it stays on the scaled surface, and its colour and UVs;
// white and (0, 0) where the mesh has none.
void FillBuildVertex(const FRawMesh& RawMesh, const FVector3f& TangentDivisor, const FVector3f& Position, int Wedge,
                     FStaticMeshBuildVertex& Vertex)
{
    Vertex.Position = Position;
    const auto Frame = [&](const std::vector<FVector3f>& Array) {
        return Wedge < std::ssize(Array) ? Math::SafeNormal(Array[Wedge] / TangentDivisor) : FVector3f(0);
    };
    Vertex.TangentX = Frame(RawMesh.WedgeTangentX);
    Vertex.TangentY = Frame(RawMesh.WedgeTangentY);
    Vertex.TangentZ = Frame(RawMesh.WedgeTangentZ);
    Vertex.Color = Wedge < std::ssize(RawMesh.WedgeColors) ? RawMesh.WedgeColors[Wedge] : 0xFFFFFFFF;
    for (int Channel = 0; Channel < MaxMeshTexCoords; ++Channel) {
        const std::vector<FVector2f>& UVs = RawMesh.WedgeTexCoords[Channel];
        Vertex.UVs[Channel] = Wedge < std::ssize(UVs) ? UVs[Wedge] : FVector2f(0);
    }
}

} // namespace

bool FRawMesh::IsValid() const
{
    const std::size_t Wedges = WedgeIndices.size();
    const std::size_t Faces = Wedges / 3;
    const bool bIndicesInside =
        std::ranges::all_of(WedgeIndices, [&](std::uint32_t Index) { return Index < VertexPositions.size(); });
    return Wedges > 0 && Wedges % 3 == 0 && FaceMaterialIndices.size() == Faces && FaceSmoothingMasks.size() == Faces &&
           bIndicesInside && HasOnePerWedgeOrNone(WedgeTangentX, Wedges) &&
           HasOnePerWedgeOrNone(WedgeTangentY, Wedges) && HasOnePerWedgeOrNone(WedgeTangentZ, Wedges) &&
           HasOnePerWedgeOrNone(WedgeColors, Wedges) && std::ranges::all_of(WedgeTexCoords, [&](const auto& Channel) {
               return HasOnePerWedgeOrNone(Channel, Wedges);
           });
}

void BuildMeshBuffers(std::vector<FStaticMeshBuildVertex>& OutVertices,
                      std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices, std::vector<int>& OutWedgeMap,
                      const FRawMesh& RawMesh, const FOverlappingCorners& Corners,
                      const std::unordered_map<std::uint32_t, std::uint32_t>& MaterialToSection, float Threshold,
                      const FVector3f& BuildScale, int ImportVersion)
{
    const std::size_t Wedges = RawMesh.WedgeIndices.size();
    OutWedgeMap.clear();
    OutWedgeMap.reserve(Wedges);
    OutVertices.reserve(Wedges / 3 * 6 / 5 + 16);
    // Tangents are divided by the scale, so that they stay on the scaled surface; a flat scale leaves them be.
    const FVector3f Divisor(BuildScale.x * BuildScale.y * BuildScale.z != 0 ? BuildScale : FVector3f(1));
    std::unordered_map<int, std::uint32_t> VertexOfWedge;

    for (std::size_t Face = 0; Face < Wedges / 3; ++Face) {
        const auto P = [&](int Corner) { return RawMesh.VertexPositions[RawMesh.WedgeIndices[Face * 3 + Corner]]; };
        if (Math::IsNearlyEqual(P(0), P(1), Threshold) || Math::IsNearlyEqual(P(0), P(2), Threshold) ||
            Math::IsNearlyEqual(P(1), P(2), Threshold)) {
            OutWedgeMap.insert(OutWedgeMap.end(), 3, -1);
            continue;
        }
        std::uint32_t Indices[3];
        for (int Corner = 0; Corner < 3; ++Corner) {
            const int Wedge = static_cast<int>(Face * 3 + Corner);
            FStaticMeshBuildVertex Candidate;
            FillBuildVertex(RawMesh, Divisor, RawMesh.VertexPositions[RawMesh.WedgeIndices[Wedge]] * BuildScale, Wedge,
                            Candidate);
            std::optional<std::uint32_t> Found;
            for (const int Other : Corners.FindIfOverlapping(Wedge)) {
                if (Other >= Wedge)
                    break;
                const auto Known = VertexOfWedge.find(Other);
                if (Known != VertexOfWedge.end() && VerticesEqual(Candidate, OutVertices[Known->second], Threshold)) {
                    Found = Known->second;
                    break;
                }
            }
            if (!Found) {
                Found = static_cast<std::uint32_t>(OutVertices.size());
                OutVertices.push_back(Candidate);
                VertexOfWedge[Wedge] = *Found;
            }
            Indices[Corner] = *Found;
        }
        if (Indices[0] == Indices[1] || Indices[0] == Indices[2] || Indices[1] == Indices[2]) {
            OutWedgeMap.insert(OutWedgeMap.end(), 3, -1);
            continue;
        }
        const int Material = RawMesh.FaceMaterialIndices[Face];
        std::size_t Section = 0;
        if (ImportVersion >= 1) {
            const auto Mapped = MaterialToSection.find(static_cast<std::uint32_t>(Material));
            Section = Mapped != MaterialToSection.end() ? Mapped->second : 0;
        } else {
            Section = std::size_t(std::clamp(Material, 0, std::max(0, int(OutPerSectionIndices.size()) - 1)));
        }
        if (Section >= OutPerSectionIndices.size())
            OutPerSectionIndices.resize(Section + 1);
        for (const std::uint32_t Index : Indices) {
            OutPerSectionIndices[Section].push_back(Index);
            OutWedgeMap.push_back(static_cast<int>(Index));
        }
    }
}

void ReorderVerticesByFirstUse(std::vector<FStaticMeshBuildVertex>& Vertices,
                               std::vector<std::vector<std::uint32_t>>& PerSectionIndices, std::vector<int>& WedgeMap)
{
    const std::vector<FStaticMeshBuildVertex> Original = Vertices;
    std::vector<int> NewIndex(Vertices.size(), -1);
    int Next = 0;
    for (std::vector<std::uint32_t>& Indices : PerSectionIndices) {
        if (!Indices.empty())
            IMeshUtilities_H::Get().OptimizeIndexOrder(Indices);
        for (std::uint32_t& Index : Indices) {
            if (Index >= Original.size())
                continue;
            int& Mapped = NewIndex[Index];
            if (Mapped < 0) {
                Mapped = Next++;
                Vertices[Mapped] = Original[Index];
            }
            Index = static_cast<std::uint32_t>(Mapped);
        }
    }
    for (int& Entry : WedgeMap)
        if (Entry >= 0 && Entry < std::ssize(NewIndex))
            Entry = NewIndex[Entry];
}

void RecomputeRawMeshTangentFrames(bool bRecomputeTangents, bool bRecomputeNormals, const FMeshBuildSettings& Settings,
                                   const FOverlappingCorners& Corners, FRawMesh& RawMesh)
{
    if (!bRecomputeTangents && !bRecomputeNormals)
        return;
    const std::size_t Wedges = RawMesh.WedgeIndices.size();
    if (bRecomputeTangents) {
        RawMesh.WedgeTangentX.assign(Wedges, FVector3f(0));
        RawMesh.WedgeTangentY.assign(Wedges, FVector3f(0));
    }
    if (bRecomputeNormals)
        RawMesh.WedgeTangentZ.assign(Wedges, FVector3f(0));
    ETangentBuildFlags Options = ETangentBuildFlags::BlendCoincidentNormals;
    if (Settings.bRemoveDegenerates)
        Options = Options | ETangentBuildFlags::SkipDegenerateTriangles;
    std::vector<FVector2f>& UVs = RawMesh.WedgeTexCoords[0];
    if (UVs.size() != Wedges)
        UVs.resize(Wedges);
    if (Settings.bUseMikkTSpace) {
        ComputeRawMeshMikkTangents(RawMesh, Corners, Options);
        return;
    }
    const FTangentInput Input{RawMesh.VertexPositions, RawMesh.WedgeIndices, UVs, RawMesh.FaceSmoothingMasks};
    ComputeSmoothTangentFrames(Input, Corners, RawMesh.WedgeTangentX, RawMesh.WedgeTangentY, RawMesh.WedgeTangentZ,
                               Options);
}

void ComputeRawMeshMikkTangents(FRawMesh& RawMesh, const FOverlappingCorners& Corners, ETangentBuildFlags Options)
{
    std::vector<FVector2f>& UVs = RawMesh.WedgeTexCoords[0];
    if (UVs.size() != RawMesh.WedgeIndices.size())
        UVs.resize(RawMesh.WedgeIndices.size());
    const FTangentInput Input{RawMesh.VertexPositions, RawMesh.WedgeIndices, UVs, RawMesh.FaceSmoothingMasks};
    ComputeSmoothNormals(Input, Corners, RawMesh.WedgeTangentZ, Options);
    ComputeMikkTSpaceTangents(Input, RawMesh.WedgeTangentZ,
                              HasFlag(Options, ETangentBuildFlags::SkipDegenerateTriangles), RawMesh.WedgeTangentX,
                              RawMesh.WedgeTangentY);
}

void BuildMeshBuffersFromRawMesh(FRawMesh& RawMesh, const FMeshBuildSettings& Settings,
                                 std::vector<FStaticMeshBuildVertex>& OutVertices,
                                 std::vector<std::vector<std::uint32_t>>& OutPerSectionIndices, int ImportVersion)
{
    const bool bNormals = Settings.bRecomputeNormals || RawMesh.WedgeTangentZ.empty();
    const bool bTangents =
        Settings.bRecomputeTangents || RawMesh.WedgeTangentX.empty() || RawMesh.WedgeTangentY.empty();
    const IMeshUtilities_H& Utilities = IMeshUtilities_H::Get();
    FOverlappingCorners Corners;
    Utilities.FindCoincidentCorners(RawMesh.VertexPositions, RawMesh.WedgeIndices, Settings.bRemoveDegenerates,
                                    Corners);
    RecomputeRawMeshTangentFrames(bTangents, bNormals, Settings, Corners, RawMesh);

    int Highest = 1;
    for (const std::int32_t Material : RawMesh.FaceMaterialIndices)
        Highest = std::max(Highest, Material);
    std::unordered_map<std::uint32_t, std::uint32_t> MaterialToSection;
    for (int Material = 0; Material <= Highest; ++Material) {
        OutPerSectionIndices.emplace_back();
        MaterialToSection[Material] = Material;
    }
    // Compared within a fixed tenth of a millimetre, whatever the settings say.
    constexpr float ComparisonThreshold = 0.0001f;
    std::vector<int> WedgeMap;
    Utilities.BuildMeshBuffers(OutVertices, OutPerSectionIndices, WedgeMap, RawMesh, Corners, MaterialToSection,
                               ComparisonThreshold, FVector3f(Settings.BuildScale3D), ImportVersion);
    if (RawMesh.WedgeIndices.size() < MostReorderedWedges)
        ReorderVerticesByFirstUse(OutVertices, OutPerSectionIndices, WedgeMap);
}
