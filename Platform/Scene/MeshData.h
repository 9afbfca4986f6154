#pragma once

#include "Platform/Core/Math.h"

#include <vector>

struct FMeshVertex {
    FVector3f Position{0};
    // Left at zero, it is worked out from the triangles around the vertex.
    FVector3f Normal{0};
    FVector2f UV{0};
    // Linear, with alpha.
    FVector4f Color{1};

    bool operator==(const FMeshVertex&) const = default;
};

// A run of triangles with one material.
struct FMeshSection {
    int FirstTriangle = 0;
    int NumTriangles = 0;
    int MaterialIndex = 0;

    bool operator==(const FMeshSection&) const = default;
};

// Triangles as they are put together. The front of the triangle (a, b, c) faces (c - a) x (b - a).
struct FMeshData {
    std::vector<FMeshVertex> Vertices;
    // Three for each triangle. A face index counts these triples, and so runs over the sections in order.
    std::vector<std::uint32_t> Indices;
    // Each begins where the one before ends. None means one section with the first material.
    std::vector<FMeshSection> Sections;
    // The texture coordinates beyond a vertex's own UV: channel 1 first, one coordinate for each vertex. A model
    // file may bring up to seven such channels; the drawing reads only the first channel.
    std::vector<std::vector<FVector2f>> ExtraUVs;

    static constexpr int MaxUVChannels = 8;

    int GetNumTriangles() const { return static_cast<int>(Indices.size() / 3); }
    // Counting the vertex's own one.
    int GetNumUVChannels() const { return 1 + static_cast<int>(ExtraUVs.size()); }
    // Channel 0 is the vertex's own UV. Zero for a channel that the data lack.
    FVector2f GetUV(int Channel, std::size_t VertexIndex) const;

    // Adds all triangles of Part, placed by the matrix, to the last section if that has this material, else as a new
    // section.
    void Append(const FMeshData& Part, const FMatrix& Matrix = FMatrix(1), int MaterialIndex = 0);

    bool operator==(const FMeshData&) const = default;
};
