#include "Platform/Trace/LightCache.h"

#include "Platform/Core/HandOver.h"

#include <sys/mman.h>
#include <tbb/parallel_for.h>
#include <tbb/parallel_sort.h>

#include <bit>

namespace {

// Cells are counted from the origin in each direction up to this, with room for the neighbours of the last.
constexpr int Reach = (1 << 19) - 4;
constexpr std::uint64_t Used = std::uint64_t{1} << 63;

std::uint64_t Mix(std::uint64_t Value)
{
    Value ^= Value >> 31;
    Value *= 0x7FB5D329728EA185ULL;
    Value ^= Value >> 27;
    Value *= 0x81DADEF4BC2DD44DULL;
    Value ^= Value >> 33;
    return Value;
}

// Of a cell facing a way, which sorts the places in one cell together.
std::uint64_t CellKey(const glm::ivec3& Cell, int Facing)
{
    const auto Bits = [](int Value) { return static_cast<std::uint64_t>(Value + (1 << 19)) & 0xFFFFFULL; };
    return (std::uint64_t(Facing) << 60) | (Bits(Cell.x) << 40) | (Bits(Cell.y) << 20) | Bits(Cell.z);
}

std::pair<glm::ivec3, int> CellOfKey(std::uint64_t Key)
{
    const auto Value = [&](int Shift) { return static_cast<int>((Key >> Shift) & 0xFFFFFULL) - (1 << 19); };
    return {{Value(40), Value(20), Value(0)}, static_cast<int>(Key >> 60)};
}

int FacingOf(const FVector3f& Normal)
{
    const FVector3f Size = glm::abs(Normal);
    const int Axis = Size.x >= Size.y && Size.x >= Size.z ? 0 : Size.y >= Size.z ? 1 : 2;
    return Axis * 2 + (Normal[Axis] < 0);
}

// Paths read the blocks all over, at random, far more of them than the processor's table of pages holds: memory
// that is about to be filled is asked to come in large pages, which that table covers many times over.
template <typename T>
void ReserveInLargePages(std::vector<T>& Values, std::size_t Count)
{
    Values.reserve(Count);
    constexpr std::uintptr_t Large = std::uintptr_t{2} << 20;
    const auto Start = (reinterpret_cast<std::uintptr_t>(Values.data()) + Large - 1) & ~(Large - 1);
    const auto End = (reinterpret_cast<std::uintptr_t>(Values.data() + Count)) & ~(Large - 1);
    if (End > Start)
        madvise(reinterpret_cast<void*>(Start), End - Start, MADV_HUGEPAGE);
}

} // namespace

LightCache::LightCache(float InCellSize) : CellSize(std::max(InCellSize, 1e-3f)) {}

std::optional<std::uint64_t> LightCache::KeyOf(const glm::ivec3& Block, int Facing)
{
    if (std::abs(Block.x) > Reach || std::abs(Block.y) > Reach || std::abs(Block.z) > Reach)
        return std::nullopt;
    const auto Bits = [](int Value) { return static_cast<std::uint64_t>(Value + (1 << 19)) & 0xFFFFFULL; };
    return Used | (std::uint64_t(Facing) << 60) | (Bits(Block.x) << 40) | (Bits(Block.y) << 20) | Bits(Block.z);
}

std::optional<glm::ivec3> LightCache::CellOf(const FVector3f& Position) const
{
    const FVector3f Scaled = glm::floor(Position / CellSize);
    if (!Math::IsFinite(Scaled) || glm::any(glm::greaterThan(glm::abs(Scaled), FVector3f(Reach))))
        return std::nullopt;
    return glm::ivec3(Scaled);
}

const LightCache::FBlock* LightCache::Lookup(std::uint64_t Key) const
{
    if (Table.empty())
        return nullptr;
    const std::uint64_t Hash = Mix(Key);
    const std::size_t Mask = Table.size() - 1;
    for (std::size_t Slot = Hash & Mask;; Slot = (Slot + 1) & Mask) {
        const std::uint64_t Entry = Table[Slot];
        if (Entry == 0)
            return nullptr;
        if ((Entry >> 32) == (Hash >> 32)) {
            const FBlock& Block = Blocks[(Entry & 0xFFFFFFFFULL) - 1];
            if (Block.Key == Key)
                return &Block;
        }
    }
}

bool LightCache::Build(std::vector<FPlace> Places, int Gathers, const FGather& Gather, const std::atomic<bool>* Cancel)
{
    Table.clear();
    Blocks.clear();
    Cells = 0;
    Gathers = std::max(Gathers, 1);
    struct FKeyed {
        std::uint64_t Key;
        std::uint32_t Place;
        bool operator<(const FKeyed& Other) const
        {
            return Key < Other.Key || (Key == Other.Key && Place < Other.Place);
        }
    };
    std::vector<FKeyed> Keyed;
    Keyed.reserve(Places.size());
    for (std::size_t Index = 0; Index < Places.size() && Index < UINT32_MAX; ++Index)
        if (const std::optional<glm::ivec3> Cell = CellOf(Places[Index].Position))
            Keyed.push_back({CellKey(*Cell, FacingOf(Places[Index].Normal)), static_cast<std::uint32_t>(Index)});
    tbb::parallel_sort(Keyed.begin(), Keyed.end());

    std::vector<std::size_t> Starts;
    for (std::size_t Index = 0; Index < Keyed.size(); ++Index)
        if (Index == 0 || Keyed[Index].Key != Keyed[Index - 1].Key)
            Starts.push_back(Index);
    Starts.push_back(Keyed.size());
    const std::size_t Count = Starts.size() - 1;

    std::vector<FVector3f> Found(Count);
    const HandOver::FLoop Loop;
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, Count, 16), Loop.Wrap([&](const tbb::blocked_range<std::size_t>& Range) {
            if (Cancel && *Cancel)
                return;
            for (std::size_t Group = Range.begin(); Group < Range.end(); ++Group) {
                FVector3f Sum(0);
                int Paths = 0;
                for (std::size_t Index = Starts[Group]; Index < Starts[Group + 1]; ++Index)
                    for (int Sample = 0; Sample < Gathers; ++Sample) {
                        const FVector3f Light = Gather(Places[Keyed[Index].Place], Keyed[Index].Place, Sample);
                        if (Math::IsFinite(Light)) {
                            Sum += Light;
                            ++Paths;
                        }
                    }
                Found[Group] = Paths > 0 ? Sum / static_cast<float>(Paths) : FVector3f(0);
            }
        }));
    Loop.Join();
    if (Cancel && *Cancel)
        return false;

    // The cells in their blocks, and the table at most half full. Block B holds the cells 2B to 2B + 2 along each
    // axis, so a cell lies in one block along an axis where it is odd and in two where it is even.
    std::vector<std::pair<std::uint64_t, std::pair<std::size_t, int>>> InBlocks;
    InBlocks.reserve(Count * 4);
    for (std::size_t Group = 0; Group < Count; ++Group) {
        const auto [Cell, Facing] = CellOfKey(Keyed[Starts[Group]].Key);
        const glm::ivec3 Last = Cell >> 1;
        const glm::ivec3 First = Last - glm::ivec3(1 - (Cell & 1));
        for (int Z = First.z; Z <= Last.z; ++Z)
            for (int Y = First.y; Y <= Last.y; ++Y)
                for (int X = First.x; X <= Last.x; ++X)
                    if (const std::optional<std::uint64_t> Key = KeyOf({X, Y, Z}, Facing)) {
                        const glm::ivec3 Within = Cell - 2 * glm::ivec3(X, Y, Z);
                        InBlocks.push_back({*Key, {Group, Within.x + BlockSide * (Within.y + BlockSide * Within.z)}});
                    }
    }
    tbb::parallel_sort(InBlocks.begin(), InBlocks.end());
    std::size_t BlockCount = 0;
    for (std::size_t Index = 0; Index < InBlocks.size(); ++Index)
        BlockCount += Index == 0 || InBlocks[Index].first != InBlocks[Index - 1].first;
    ReserveInLargePages(Blocks, BlockCount);
    for (std::size_t Index = 0; Index < InBlocks.size(); ++Index) {
        const auto& [Key, Entry] = InBlocks[Index];
        const auto [Group, Within] = Entry;
        if (Index == 0 || Key != InBlocks[Index - 1].first)
            Blocks.push_back({.Key = Key});
        Blocks.back().Held |= 1U << Within;
        Blocks.back().Light[static_cast<std::size_t>(Within)] = Found[Group];
    }
    const std::size_t Slots = std::bit_ceil(std::max<std::size_t>(Blocks.size() * 2, 16));
    Table = {};
    ReserveInLargePages(Table, Slots);
    Table.assign(Slots, 0);
    const std::size_t Mask = Table.size() - 1;
    for (std::size_t Index = 0; Index < Blocks.size() && Index < UINT32_MAX - 1; ++Index) {
        const std::uint64_t Hash = Mix(Blocks[Index].Key);
        std::size_t Slot = Hash & Mask;
        while (Table[Slot] != 0)
            Slot = (Slot + 1) & Mask;
        Table[Slot] = (Hash & 0xFFFFFFFF00000000ULL) | (Index + 1);
    }
    Cells = Count;
    return true;
}

std::optional<LightCache::FSpot> LightCache::SpotOf(const FVector3f& Position, const FVector3f& Normal) const
{
    // Each cell's light stands at its centre.
    const FVector3f Scaled = Position / CellSize - 0.5f;
    const FVector3f Floor = glm::floor(Scaled);
    if (!Math::IsFinite(Floor) || glm::any(glm::greaterThan(glm::abs(Floor), FVector3f(Reach))))
        return std::nullopt;
    const glm::ivec3 Base(Floor);
    // The eight cells lie in the block at every other cell below them.
    const glm::ivec3 At = Base >> 1;
    const std::optional<std::uint64_t> Key = KeyOf(At, FacingOf(Normal));
    if (!Key)
        return std::nullopt;
    return FSpot{*Key, Base - 2 * At, Scaled - Floor};
}

void LightCache::Prefetch(const FVector3f& Position, const FVector3f& Normal) const
{
    if (Table.empty())
        return;
    if (const std::optional<FSpot> Spot = SpotOf(Position, Normal))
        __builtin_prefetch(&Table[Mix(Spot->Key) & (Table.size() - 1)]);
}

std::optional<FVector3f> LightCache::Find(const FVector3f& Position, const FVector3f& Normal) const
{
    const std::optional<FSpot> Spot = SpotOf(Position, Normal);
    const FBlock* Block = Spot ? Lookup(Spot->Key) : nullptr;
    if (!Block)
        return std::nullopt;
    const FVector3f& Share = Spot->Share;
    FVector3f Sum(0);
    float Weights = 0;
    for (int Corner = 0; Corner < 8; ++Corner) {
        const glm::ivec3 Step(Corner & 1, (Corner >> 1) & 1, Corner >> 2);
        const glm::ivec3 Cell = Spot->Offset + Step;
        const int Within = Cell.x + BlockSide * (Cell.y + BlockSide * Cell.z);
        if (!(Block->Held & (1U << Within)))
            continue;
        const FVector3f Along = glm::mix(1.0f - Share, Share, FVector3f(Step));
        const float Weight = Along.x * Along.y * Along.z;
        Sum += Block->Light[static_cast<std::size_t>(Within)] * Weight;
        Weights += Weight;
    }
    if (!(Weights > 1e-3f))
        return std::nullopt;
    return Sum / Weights;
}
