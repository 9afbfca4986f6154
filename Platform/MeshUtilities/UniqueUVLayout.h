#pragma once

#include "Platform/MeshUtilities/RawMesh.h"

// Lays the mesh's UV charts out side by side in the unit square, none overlapping another, each as large as its
// surface, with two texels between them at a size of clamp(TextureResolution / 4, 32, 512). Charts are the faces
// that share edges with equal channel-0 UVs. With bMergeIdenticalFaces, faces of one material with equal UVs share
// their place. False, with the output untouched, when the charts do not fit.
bool GenerateUniqueUVLayout(const FRawMesh& RawMesh, int TextureResolution, bool bMergeIdenticalFaces,
                            std::vector<FVector2f>& OutTexCoords);
