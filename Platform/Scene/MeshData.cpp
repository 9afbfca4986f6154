#include "Platform/Scene/MeshData.h"

FVector2f FMeshData::GetUV(int Channel, std::size_t VertexIndex) const
{
    if (Channel == 0)
        return VertexIndex < Vertices.size() ? Vertices[VertexIndex].UV : FVector2f(0);
    if (Channel < 1 || Channel > std::ssize(ExtraUVs))
        return FVector2f(0);
    const std::vector<FVector2f>& Coordinates = ExtraUVs[Channel - 1];
    return VertexIndex < Coordinates.size() ? Coordinates[VertexIndex] : FVector2f(0);
}

void FMeshData::Append(const FMeshData& Part, const FMatrix& Matrix, int MaterialIndex)
{
    if (Sections.empty() && !Indices.empty())
        Sections.push_back({0, GetNumTriangles(), 0});
    if (Sections.empty() || Sections.back().MaterialIndex != MaterialIndex)
        Sections.push_back({GetNumTriangles(), 0, MaterialIndex});
    Sections.back().NumTriangles += Part.GetNumTriangles();

    const auto Base = static_cast<std::uint32_t>(Vertices.size());
    // Either side's vertices get zeros in a channel that only the other has.
    if (ExtraUVs.size() < Part.ExtraUVs.size())
        ExtraUVs.resize(Part.ExtraUVs.size());
    for (std::size_t Channel = 0; Channel < ExtraUVs.size(); ++Channel) {
        std::vector<FVector2f>& Coordinates = ExtraUVs[Channel];
        Coordinates.resize(Base, FVector2f(0));
        for (std::size_t Index = 0; Index < Part.Vertices.size(); ++Index)
            Coordinates.push_back(Part.GetUV(static_cast<int>(Channel) + 1, Index));
    }
    const FMatrix NormalMatrix = glm::transpose(Math::SafeInverse(Matrix));
    for (FMeshVertex Vertex : Part.Vertices) {
        Vertex.Position = Math::TransformPosition(Matrix, Vertex.Position);
        Vertex.Normal = Math::SafeNormal(Math::TransformVector(NormalMatrix, Vertex.Normal), 0);
        Vertices.push_back(Vertex);
    }
    const bool bMirrored = glm::determinant(Matrix) < 0;
    for (std::size_t First = 0; First + 2 < Part.Indices.size(); First += 3)
        for (const int Corner : {0, bMirrored ? 2 : 1, bMirrored ? 1 : 2})
            Indices.push_back(Base + Part.Indices[First + Corner]);
}
