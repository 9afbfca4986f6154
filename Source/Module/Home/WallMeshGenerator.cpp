#include "Module/Home/WallMeshGenerator.h"

#include "Platform/Core/Geometry.h"

void UWallMeshGenerator::GenerateWallPolygonMesh(const std::vector<FVector2D>& Polygon, std::vector<int>& OutTri,
                                                 bool bHole)
{
    for (const Geometry::Triangle& Corners : Geometry::TriangulateSimplePolygon(Polygon, bHole))
        OutTri.insert(OutTri.end(), Corners.rbegin(), Corners.rend());
}
