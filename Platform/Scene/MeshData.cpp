#include "Platform/Scene/MeshData.h"

void FMeshData::Append(const FMeshData& Part, const FMatrix& Matrix, int MaterialIndex)
{
    if (Sections.empty() && !Indices.empty())
        Sections.push_back({0, GetNumTriangles(), 0});
    if (Sections.empty() || Sections.back().MaterialIndex != MaterialIndex)
        Sections.push_back({GetNumTriangles(), 0, MaterialIndex});
    Sections.back().NumTriangles += Part.GetNumTriangles();

    const auto Base = static_cast<std::uint32_t>(Vertices.size());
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
