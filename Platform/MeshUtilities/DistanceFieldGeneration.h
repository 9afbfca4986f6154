#pragma once

#include "Platform/MeshUtilities/MeshBuildInput.h"

// A seeded stream of floats in [0, 1), the same on every machine.
struct FSampleRandomStream {
    std::int32_t Seed = 0;

    float GetFraction();
};

// About Count unit directions of the upper hemisphere (z >= 0), stratified on a square grid of floor(sqrt(Count))
// by side and mapped concentrically.
void GenerateHemisphereSamples(int Count, FSampleRandomStream& Stream, std::vector<FVector3f>& Samples);

// The sparse signed distance field of a mesh, in three mips, into Out. Samples farther than the encoded band from
// every triangle are stored as outside, whatever side they lie on. Nothing is written when the scale is not
// positive, when no ray scene can be made, or when the build was cancelled.
void GenerateSignedDistanceFieldVolumeData(const FMeshBuildGeometry& Mesh,
                                           std::span<const FDistanceFieldMaterialData> MaterialData,
                                           float DistanceFieldResolutionScale, bool bGenerateAsIfTwoSided,
                                           FDistanceFieldVolumeData& Out, const FBuildCancel* Cancel = nullptr);
