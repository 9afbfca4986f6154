#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"
#include "Platform/Scene/StaticMesh.h"

inline constexpr int MaxGeometryGroups = 65536;

// Section i holds group i on slot i, for every group up to the highest, and face indices count the sorted triangles.
// The record may come from any file: a triangle with a bad index or group is dropped, and an array of the wrong length
// is not read.
FMeshData MakeMeshData(const FResourceGeometry& Geometry);

inline std::shared_ptr<UStaticMesh> BuildStaticMeshFromGeometry(const FResourceGeometry& Geometry)
{
    return std::make_shared<UStaticMesh>(MakeMeshData(Geometry));
}
