#pragma once

#include "Platform/Core/Math.h"

#include <vector>

// Triangulation for the script.
class UWallMeshGenerator {
public:
    // Appends three indices into Polygon for each triangle. They wind against the polygon; with bHole, as it does.
    static void GenerateWallPolygonMesh(const std::vector<FVector2D>& Polygon, std::vector<int>& OutTri, bool bHole);
};
