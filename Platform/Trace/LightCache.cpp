#include "Platform/Trace/LightCache.h"

#include "Platform/Core/HandOver.h"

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

int FacingOf(const FVector3f& Normal)
{
    const FVector3f Size = glm::abs(Normal);
    const int Axis = Size.x >= Size.y && Size.x >= Size.z ? 0 : Size.y >= Size.z ? 1 : 2;
    return Axis * 2 + (Normal[Axis] < 0);
}

} // namespace

LightCache::LightCache(float InCellSize) : CellSize(std::max(InCellSize, 1e-3f)) {}

std::optional<std::uint64_t> LightCache::KeyOf(const glm::ivec3& Cell, int Facing)
{
    if (std::abs(Cell.x) > Reach || std::abs(Cell.y) > Reach || std::abs(Cell.z) > Reach)
        return std::nullopt;
    const auto Bits = [](int Value) { return static_cast<std::uint64_t>(Value + (1 << 19)) & 0xFFFFFULL; };
    return Used | (std::uint64_t(Facing) << 60) | (Bits(Cell.x) << 40) | (Bits(Cell.y) << 20) | Bits(Cell.z);
}

std::optional<glm::ivec3> LightCache::CellOf(const FVector3f& Position) const
{
    const FVector3f Scaled = glm::floor(Position / CellSize);
    if (!Math::IsFinite(Scaled) || glm::any(glm::greaterThan(glm::abs(Scaled), FVector3f(Reach))))
        return std::nullopt;
    return glm::ivec3(Scaled);
}

const LightCache::FEntry* LightCache::Lookup(std::uint64_t Key) const
{
    if (Table.empty())
        return nullptr;
    const std::size_t Mask = Table.size() - 1;
    for (std::size_t Slot = Mix(Key) & Mask;; Slot = (Slot + 1) & Mask) {
        const FEntry& Entry = Table[Slot];
        if (Entry.Key == Key)
            return &Entry;
        if (Entry.Key == 0)
            return nullptr;
    }
}

bool LightCache::Build(std::vector<FPlace> Places, int Gathers, const FGather& Gather, const std::atomic<bool>* Cancel)
{
    Table.clear();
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
            if (const std::optional<std::uint64_t> Key = KeyOf(*Cell, FacingOf(Places[Index].Normal)))
                Keyed.push_back({*Key, static_cast<std::uint32_t>(Index)});
    tbb::parallel_sort(Keyed.begin(), Keyed.end());

    std::vector<std::size_t> Starts;
    for (std::size_t Index = 0; Index < Keyed.size(); ++Index)
        if (Index == 0 || Keyed[Index].Key != Keyed[Index - 1].Key)
            Starts.push_back(Index);
    Starts.push_back(Keyed.size());
    const std::size_t Count = Starts.size() - 1;

    std::vector<FEntry> Found(Count);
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
                Found[Group] = {Keyed[Starts[Group]].Key, Paths > 0 ? Sum / static_cast<float>(Paths) : FVector3f(0)};
            }
        }));
    Loop.Join();
    if (Cancel && *Cancel)
        return false;

    Table.assign(std::bit_ceil(std::max<std::size_t>(Count * 2, 16)), {});
    const std::size_t Mask = Table.size() - 1;
    for (const FEntry& Entry : Found) {
        std::size_t Slot = Mix(Entry.Key) & Mask;
        while (Table[Slot].Key != 0)
            Slot = (Slot + 1) & Mask;
        Table[Slot] = Entry;
    }
    Cells = Count;
    return true;
}

std::optional<FVector3f> LightCache::Find(const FVector3f& Position, const FVector3f& Normal) const
{
    // Each cell's light stands at its centre.
    const FVector3f Scaled = Position / CellSize - 0.5f;
    const FVector3f Floor = glm::floor(Scaled);
    if (!Math::IsFinite(Floor) || glm::any(glm::greaterThan(glm::abs(Floor), FVector3f(Reach))))
        return std::nullopt;
    const glm::ivec3 Base(Floor);
    const FVector3f Share = Scaled - Floor;
    const int Facing = FacingOf(Normal);
    FVector3f Sum(0);
    float Weights = 0;
    for (int Corner = 0; Corner < 8; ++Corner) {
        const glm::ivec3 Step(Corner & 1, (Corner >> 1) & 1, Corner >> 2);
        const std::optional<std::uint64_t> Key = KeyOf(Base + Step, Facing);
        const FEntry* Entry = Key ? Lookup(*Key) : nullptr;
        if (!Entry)
            continue;
        const FVector3f Along = glm::mix(1.0f - Share, Share, FVector3f(Step));
        const float Weight = Along.x * Along.y * Along.z;
        Sum += Entry->Light * Weight;
        Weights += Weight;
    }
    if (!(Weights > 1e-3f))
        return std::nullopt;
    return Sum / Weights;
}
