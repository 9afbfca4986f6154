#pragma once

#include "Platform/Core/Math.h"

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// The light that reaches the surfaces which paths from the eye meet beyond their first bounce, gathered once for a
// picture into cells of space, each cell apart for the six ways that a surface may face, and read by every path.
// Light that a path sees after its first bounce is smooth, so the cache's cells may be coarse; a path reads it only
// where its footprint is wider than a cell, and follows the light itself where the footprint is narrower, as in the
// corners of a room and in sharp reflections.
class LightCache {
public:
    struct FPlace {
        FVector3f Position;
        FVector3f Normal;
        // On the ground outside, under the open sky.
        bool bOpen = false;
    };
    // The light that a white matte surface at the place reflects, from one path.
    using FGather = std::function<FVector3f(const FPlace& Place, std::uint32_t Seed, int Sample)>;

    explicit LightCache(float InCellSize);

    // Gathers the light of every cell in which places lie, with Gathers paths from each place, on worker threads.
    // Places where paths read the cache are where the light matters, so cells that many paths read get many
    // gathers. False when cancelled.
    bool Build(std::vector<FPlace> Places, int Gathers, const FGather& Gather,
               const std::atomic<bool>* Cancel = nullptr);

    // The light that a white matte surface reflects at a point, blended between the nearest cells that face the
    // same way; nothing where no cell near has any.
    std::optional<FVector3f> Find(const FVector3f& Position, const FVector3f& Normal) const;
    // Starts to bring the table's entry for a point into the processor's cache, so that a Find there a little later
    // does not wait for memory.
    void Prefetch(const FVector3f& Position, const FVector3f& Normal) const;

    // A path reads the cache when the area that its last bounce spreads over at its distance, the distance squared
    // over the density of its direction, is larger than this.
    float GetFootprint() const { return CellSize * CellSize; }
    float GetCellSize() const { return CellSize; }
    std::size_t GetCellCount() const { return Cells; }

private:
    // Cells are kept in blocks of three by three by three that face one way, one block at every other cell in each
    // direction, so that the blocks overlap by a cell: the eight cells that a point blends always lie in one block,
    // and a point is looked up by one read of the table and one of a block rather than by several.
    static constexpr int BlockSide = 3;
    static constexpr int BlockCells = BlockSide * BlockSide * BlockSide;
    struct alignas(64) FBlock {
        std::uint64_t Key = 0;
        // Which of the block's cells hold light.
        std::uint32_t Held = 0;
        std::array<FVector3f, BlockCells> Light{};
    };

    // Of the block at the block coordinates, facing the way; nothing out of the grid's reach.
    static std::optional<std::uint64_t> KeyOf(const glm::ivec3& Block, int Facing);
    std::optional<glm::ivec3> CellOf(const FVector3f& Position) const;
    // Of the block that holds the eight cells that a point blends: its key, and the point's place among its cells.
    struct FSpot {
        std::uint64_t Key;
        glm::ivec3 Offset;
        FVector3f Share;
    };
    std::optional<FSpot> SpotOf(const FVector3f& Position, const FVector3f& Normal) const;
    const FBlock* Lookup(std::uint64_t Key) const;

    float CellSize;
    std::vector<FBlock> Blocks;
    // Where each block lies in Blocks, by the hash of its key: the hash's upper half beside the block's index and 1,
    // so that a slot of another block is passed over without reading that block. Nought in an empty slot.
    std::vector<std::uint64_t> Table;
    std::size_t Cells = 0;
};
