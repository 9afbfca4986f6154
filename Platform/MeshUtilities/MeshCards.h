#pragma once

#include "Platform/MeshUtilities/MeshBuildInput.h"

// Up to MaxCards cards around the mesh, from the surface seen along the six axes. Bounds are the distance field's
// when it has them, else the mesh's own. False when no ray scene could be made; Out is then untouched, as it is for
// a limit of 0 or a cancelled build.
bool GenerateMeshCards(const FMeshBuildGeometry& Mesh, std::span<const FDistanceFieldMaterialData> MaterialData,
                       const FBox& DistanceFieldBounds, int MaxCards, bool bGenerateAsIfTwoSided,
                       FCardRepresentationData& Out, const FBuildCancel* Cancel = nullptr);
