#pragma once

#include "Platform/MeshUtilities/MeshBuildInput.h"
#include "Platform/Scene/BasicShapes.h"

// Test shapes as a build reads them, with one opaque one-sided material.
inline FMeshBuildGeometry MakeBuildGeometry(const FMeshData& Data)
{
    return FMeshBuildGeometry::From(UStaticMesh(Data));
}

inline const std::vector<FDistanceFieldMaterialData> OneOpaqueMaterial{{}};

// The signed distance to the surface of an axis-aligned box: negative inside.
inline double BoxDistance(const FVector& Point, const FVector& Center, const FVector& HalfSize)
{
    const FVector Q = glm::abs(Point - Center) - HalfSize;
    const double Outside = glm::length(glm::max(Q, FVector(0)));
    return Outside + std::min(std::max({Q.x, Q.y, Q.z}), 0.0);
}
