#include "Platform/Scene/MeshFieldData.h"

#include <cstring>

namespace {

double LocalToVolumeScale(const FBox& MeshBounds)
{
    const FVector Extent = MeshBounds.GetExtent();
    return float(1.0 / std::max({Extent.x, Extent.y, Extent.z}));
}

} // namespace

FBox FDistanceFieldVolumeData::GetVolumeBounds(int Mip) const
{
    const FVector Cells = 7.0 * FVector(Mips[Mip].IndirectionDimensions);
    const FVector Border = LocalSpaceMeshBounds.GetSize() / (Cells - 2.0);
    return {LocalSpaceMeshBounds.Min - Border, LocalSpaceMeshBounds.Max + Border};
}

double FDistanceFieldVolumeData::GetBandWidth(int Mip) const
{
    return -Mips[Mip].DistanceFieldToVolumeScaleBias.y / LocalToVolumeScale(LocalSpaceMeshBounds);
}

std::optional<double> FDistanceFieldVolumeData::SampleDistance(int Mip, const FVector& Local) const
{
    const FSparseDistanceFieldMip& Record = Mips[Mip];
    const FIntVector D = Record.IndirectionDimensions;
    const std::span<const std::uint8_t> Bytes = GetMipBytes(Mip);
    const std::size_t CellCount = std::size_t(D.x) * D.y * D.z;
    if (!LocalSpaceMeshBounds.bIsValid || CellCount == 0 || Bytes.size() < CellCount * 4)
        return std::nullopt;
    const FBox Volume = GetVolumeBounds(Mip);
    if (!Volume.Contains(Local))
        return std::nullopt;
    const FVector Grid = (Local - Volume.Min) / Volume.GetSize() * (7.0 * FVector(D));
    const FIntVector Cell = glm::clamp(FIntVector(glm::floor(Grid / 7.0)), FIntVector(0), D - 1);
    const std::size_t CellIndex = (std::size_t(Cell.z) * D.y + Cell.y) * D.x + Cell.x;
    std::uint32_t Brick = 0;
    std::memcpy(&Brick, &Bytes[CellIndex * 4], 4);
    if (Brick == EmptyBrick)
        return GetBandWidth(Mip);
    const std::size_t BrickStart = CellCount * 4 + std::size_t(Brick) * BrickSize * BrickSize * BrickSize;
    if (BrickStart + BrickSize * BrickSize * BrickSize > Bytes.size())
        return std::nullopt;
    const FVector Within = glm::clamp(Grid - 7.0 * FVector(Cell), FVector(0), FVector(7 - 1e-6));
    const FIntVector Low(Within);
    const FVector Blend = Within - FVector(Low);
    double Sum = 0;
    for (int Corner = 0; Corner < 8; ++Corner) {
        const FIntVector At = Low + FIntVector(Corner & 1, (Corner >> 1) & 1, (Corner >> 2) & 1);
        const double Weight = (Corner & 1 ? Blend.x : 1 - Blend.x) * (Corner & 2 ? Blend.y : 1 - Blend.y) *
                              (Corner & 4 ? Blend.z : 1 - Blend.z);
        Sum += Weight * Bytes[BrickStart + At.x + BrickSize * (At.y + BrickSize * At.z)];
    }
    const double VolumeDistance =
        Sum / 255.0 * Record.DistanceFieldToVolumeScaleBias.x + Record.DistanceFieldToVolumeScaleBias.y;
    return VolumeDistance / LocalToVolumeScale(LocalSpaceMeshBounds);
}
