#pragma once

#include "Platform/Core/Box.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One mip of a sparse distance field: a grid of cells, each empty or holding one brick of 8 x 8 x 8 bytes.
struct FSparseDistanceFieldMip {
    FIntVector IndirectionDimensions{0};
    int NumDistanceFieldBricks = 0;
    // Map the mesh bounds, in volume space, to texture coordinates that skip the one sample of border.
    FVector VolumeToVirtualUVScale{0};
    FVector VolumeToVirtualUVAdd{0};
    // A stored byte q stands for the volume-space distance q / 255 * x + y.
    FVector2D DistanceFieldToVolumeScaleBias{0};
    // Where the mip lies in the streamable bytes; the coarsest mip is always loaded and has neither.
    std::uint32_t BulkOffset = 0;
    std::uint32_t BulkSize = 0;
};

// The signed distance field of one mesh, in three mips, 0 the finest. A mip's bytes are its indirection table
// (one little-endian 32-bit brick number per cell, 0xFFFFFFFF for none) followed by its bricks.
struct FDistanceFieldVolumeData {
    static constexpr int NumMips = 3;
    static constexpr int BrickSize = 8;
    static constexpr std::uint32_t EmptyBrick = 0xFFFFFFFF;

    FBox LocalSpaceMeshBounds;
    bool bMostlyTwoSided = false;
    std::array<FSparseDistanceFieldMip, NumMips> Mips{};
    std::vector<std::uint8_t> AlwaysLoadedMip;
    // Mips 0 and 1, one after the other.
    std::vector<std::uint8_t> StreamableMips;

    // The bytes of a mip, wherever they are kept.
    std::span<const std::uint8_t> GetMipBytes(int Mip) const
    {
        if (Mip == NumMips - 1)
            return AlwaysLoadedMip;
        const FSparseDistanceFieldMip& Record = Mips[Mip];
        if (std::size_t(Record.BulkOffset) + Record.BulkSize > StreamableMips.size())
            return {};
        return std::span(StreamableMips).subspan(Record.BulkOffset, Record.BulkSize);
    }

    // The box that a mip's samples cover: the mesh bounds and one sample of border.
    FBox GetVolumeBounds(int Mip) const;
    // The signed distance, in the mesh's units, at a point of its space, blended from the eight samples around it.
    // Empty outside the mip's volume bounds; a point in a cell without a brick lies beyond the stored band, whose
    // width is then given.
    std::optional<double> SampleDistance(int Mip, const FVector& Local) const;
    // The width of a mip's band in the mesh's units: no stored distance is greater.
    double GetBandWidth(int Mip) const;
};

// One card: an oriented box in the mesh's local space from which the surface is seen along -AxisZ.
struct FLumenCardBuildData {
    FVector3f Center{0};
    FVector3f AxisX{0};
    FVector3f AxisY{0};
    // Points out of the surface, towards the side the card looks from.
    FVector3f AxisZ{0};
    // Half sizes along the three axes.
    FVector3f Extent{0};
    // 0 -X, 1 +X, 2 -Y, 3 +Y, 4 -Z, 5 +Z.
    int AxisAlignedDirectionIndex = 0;
};

struct FCardRepresentationData {
    FBox Bounds;
    bool bMostlyTwoSided = false;
    std::vector<FLumenCardBuildData> CardBuildData;
    int NumSurfels = 0;
};
