#pragma once

#include "Platform/Core/Box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Boxes of the plan by the square cells they touch, so that a point finds the few boxes that may hold it without a
// look at all of them. A box that would touch too many cells is kept apart and is offered for every point.
template <class Key>
class TPlanBoxIndex {
public:
    explicit TPlanBoxIndex(double InCellSize = 500) : CellSize(InCellSize) {}

    // Puts a key where its box is now; an invalid box takes it out.
    void Set(Key Item, const FBox2D& Box)
    {
        if (const auto Found = Boxes.find(Item); Found != Boxes.end() && Found->second == Box)
            return;
        Remove(Item);
        if (!Box.bIsValid)
            return;
        Boxes.emplace(Item, Box);
        if (!ForEachCell(Box, [&](std::uint64_t Cell) { Cells[Cell].push_back(Item); }))
            Large.push_back(Item);
    }

    void Remove(Key Item)
    {
        const auto Found = Boxes.find(Item);
        if (Found == Boxes.end())
            return;
        const bool bInCells = ForEachCell(Found->second, [&](std::uint64_t Cell) {
            const auto Bucket = Cells.find(Cell);
            std::erase(Bucket->second, Item);
            if (Bucket->second.empty())
                Cells.erase(Bucket);
        });
        if (!bInCells)
            std::erase(Large, Item);
        Boxes.erase(Found);
    }

    void Clear()
    {
        Boxes.clear();
        Cells.clear();
        Large.clear();
    }

    // Whether the test holds for a key whose box holds the point.
    bool AnyAt(const FVector2D& Point, auto Test) const
    {
        const auto Holds = [&](Key Item) { return Boxes.at(Item).Contains(Point) && Test(Item); };
        if (std::ranges::any_of(Large, Holds))
            return true;
        // The cells grow with the coordinates, so a box that holds the point touches the point's cell.
        const auto Bucket = Cells.find(Pack(CellOf(Point.x), CellOf(Point.y)));
        return Bucket != Cells.end() && std::ranges::any_of(Bucket->second, Holds);
    }

    // Visits once each key whose box meets the box.
    void ForEachNear(const FBox2D& Box, auto Visit) const
    {
        if (!Box.bIsValid)
            return;
        for (Key Item : Large)
            if (Boxes.at(Item).Intersects(Box))
                Visit(Item);
        const bool bInCells = ForEachCell(Box, [&](std::uint64_t Cell) {
            const auto Bucket = Cells.find(Cell);
            if (Bucket == Cells.end())
                return;
            for (Key Item : Bucket->second) {
                const FBox2D& Held = Boxes.at(Item);
                // A key lies in every cell that its box touches: it is visited in the one that holds the lowest corner
                // of what the two boxes share.
                if (Held.Intersects(Box) &&
                    Pack(CellOf(std::max(Held.Min.x, Box.Min.x)), CellOf(std::max(Held.Min.y, Box.Min.y))) == Cell)
                    Visit(Item);
            }
        });
        if (!bInCells)
            for (const auto& [Item, Held] : Boxes)
                if (Held.Intersects(Box) && std::ranges::count(Large, Item) == 0)
                    Visit(Item);
    }

    // The box under which the key is held.
    const FBox2D* Find(Key Item) const
    {
        const auto Found = Boxes.find(Item);
        return Found == Boxes.end() ? nullptr : &Found->second;
    }

private:
    static constexpr std::int64_t MaxCells = 4096;

    std::int64_t CellOf(double Value) const
    {
        const double Scaled = Value / CellSize;
        return static_cast<std::int64_t>(std::floor(std::isfinite(Scaled) ? std::clamp(Scaled, -1e9, 1e9) : 0.0));
    }

    static std::uint64_t Pack(std::int64_t Column, std::int64_t Row)
    {
        return static_cast<std::uint64_t>(Column) << 32 ^ static_cast<std::uint32_t>(Row);
    }

    // False, visiting none, for a box that touches too many cells or has no finite corners.
    bool ForEachCell(const FBox2D& Box, auto Visit) const
    {
        const bool bFinite = std::isfinite(Box.Min.x) && std::isfinite(Box.Min.y) && std::isfinite(Box.Max.x) &&
                             std::isfinite(Box.Max.y);
        const std::int64_t MinX = CellOf(Box.Min.x), MaxX = CellOf(Box.Max.x);
        const std::int64_t MinY = CellOf(Box.Min.y), MaxY = CellOf(Box.Max.y);
        if (!bFinite || MaxX - MinX + 1 > MaxCells || MaxY - MinY + 1 > MaxCells ||
            (MaxX - MinX + 1) * (MaxY - MinY + 1) > MaxCells)
            return false;
        for (std::int64_t Row = MinY; Row <= MaxY; ++Row)
            for (std::int64_t Column = MinX; Column <= MaxX; ++Column)
                Visit(Pack(Column, Row));
        return true;
    }

    double CellSize;
    std::unordered_map<Key, FBox2D> Boxes;
    std::unordered_map<std::uint64_t, std::vector<Key>> Cells;
    std::vector<Key> Large;
};
