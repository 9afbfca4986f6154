#pragma once

#include "Platform/MeshUtilities/RawMesh.h"
#include "Platform/Scene/StaticMesh.h"

#include <array>
#include <span>

class UMeshComponent;
class UStaticMeshComponent;
struct FTransform;

// Which optional wedge data a merge has met in any of its meshes.
struct FRawMeshTracker {
    std::array<bool, MaxMeshTexCoords> bValidTexCoords{};
    bool bValidColors = false;
};

// Appends the component's triangles, placed by ComponentToRoot, to one raw mesh per level of detail, and its
// materials to the list; face material indices count on from the materials collected before.
void AppendStaticMeshToRawMeshes(const UStaticMeshComponent& Component, const FMatrix& ComponentToRoot,
                                 std::span<FRawMesh> RawMeshes, std::span<FRawMeshTracker> Trackers,
                                 FMaterialList& Materials);

// A new mesh named after the last part of the package name, carrying the materials of the visible static mesh
// components in order and a light-map channel above the highest UV channel they use. Null for an empty name and
// when none of the components has a triangle. The triangles decide only that: the new mesh has none of its own.
std::shared_ptr<UStaticMesh> ConvertComponentsToStaticMesh(std::span<UMeshComponent* const> Components,
                                                           const FTransform& RootTransform, const QString& PackageName);
