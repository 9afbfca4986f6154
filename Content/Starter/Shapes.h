#pragma once

#include "Platform/Scene/MeshData.h"

#include <functional>

// The parts that the starter library's furniture is made of. Centimetres; one unit of texture coordinates is one
// metre, so that a tiling material shows at its true scale.
namespace Shapes {

// Columns by rows of quads from a function of the grid point. The outside is dP/dColumn x dP/dRow.
FMeshData Grid(int Columns, int Rows, const std::function<FMeshVertex(int Column, int Row)>& At);

// Centred on the origin, with every edge and corner rounded by Radius.
FMeshData RoundedBox(FVector3f Size, float Radius, int Segments = 4);

// A rounded box whose top and bottom swell by Puff at the middle, as a filled cushion does.
FMeshData Cushion(FVector3f Size, float Radius, float Puff);

// A profile of (radius, height) points from the bottom up, turned about Z. A point listed twice makes a crease.
FMeshData Lathe(const std::vector<FVector2f>& Profile, int Sides = 48);

// A closed profile, counter-clockwise in the plane across the path (X to the path's right, Y along its up), carried
// along a path of points. The ends are left open unless bCapped.
FMeshData Sweep(const std::vector<FVector2f>& Profile, const std::vector<FVector3f>& Path, bool bCapped = true,
                FVector3f Up = {0, 0, 1});

// A round bar along a path.
FMeshData Tube(const std::vector<FVector3f>& Path, float Radius, int Sides = 16);

// The points of a circle, or of a rounded rectangle, counter-clockwise.
std::vector<FVector2f> Circle(float Radius, int Sides);
std::vector<FVector2f> RoundedRectangle(FVector2f Size, float Radius, int CornerSides = 4);

// A leaf along +X from the origin that narrows to a point and droops by Bend at its tip, seen from both sides.
FMeshData Leaf(float Length, float Width, float Bend);

// Where a part lies: moved, then turned about Z by Yaw degrees.
FMatrix Place(FVector3f Location, float Yaw = 0, FVector3f Scale = FVector3f(1));
// Turned by pitch, yaw and roll in degrees, then moved.
FMatrix Orient(FVector3f Location, float Pitch, float Yaw, float Roll);

} // namespace Shapes
