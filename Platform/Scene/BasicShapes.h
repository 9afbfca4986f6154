#pragma once

#include "Platform/Scene/MeshData.h"

// Shapes around the origin with their axis along Z. One unit of their texture coordinates is one metre.
namespace BasicShapes {

// Faces up.
FMeshData Plane(FVector2f HalfSize);
FMeshData Box(FVector3f HalfSize);
FMeshData Sphere(float Radius, int Sides = 48, int Rings = 24);
FMeshData Cylinder(float Radius, float HalfHeight, int Sides = 48);
// The tip is at the top.
FMeshData Cone(float Radius, float HalfHeight, int Sides = 48);

// Turns a profile of (radius, height) points, listed from the bottom up, about the Z axis. The surface is smooth
// except where a point is listed twice.
FMeshData Revolve(const std::vector<FVector2f>& Profile, int Sides);

// Registers the UStaticMesh assets "/Engine/BasicShapes/Cube", "Sphere", "Cylinder", "Cone" and "Plane", each 100 cm
// across, and their UMaterialInterface "/Engine/BasicShapes/BasicShapeMaterial".
void RegisterAssets();

} // namespace BasicShapes
