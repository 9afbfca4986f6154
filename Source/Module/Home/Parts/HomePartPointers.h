#pragma once

#include <algorithm>
#include <memory>
#include <vector>

class HomePartBase;
class HomePartPoint;
class HomePartRoom;
class HomePartWall;
class HomePartWidget;
class HomePartWidgetAlone;
class HomePartWidgetPoint;
class HomePartWidgetWall;
class HomePartWidgetWallU;

using PartPtr = std::shared_ptr<HomePartBase>;
using PointPtr = std::shared_ptr<HomePartPoint>;
using WallPtr = std::shared_ptr<HomePartWall>;
using RoomPtr = std::shared_ptr<HomePartRoom>;
using WidgetPtr = std::shared_ptr<HomePartWidget>;
using WallList = std::vector<WallPtr>;

// Parts that are known but not owned, each once and in the order they came.
template <class Part>
class WeakPartSet {
public:
    void Add(const std::shared_ptr<Part>& Added)
    {
        Remove(Added.get());
        Entries.push_back(Added);
    }
    void Remove(const Part* Removed)
    {
        std::erase_if(Entries, [&](const auto& Each) { return Each.expired() || Each.lock().get() == Removed; });
    }
    void Clear() { Entries.clear(); }

    // A copy, so the set may change during a walk.
    std::vector<std::shared_ptr<Part>> GetLiving() const
    {
        std::vector<std::shared_ptr<Part>> Living;
        for (const std::weak_ptr<Part>& Each : Entries)
            if (std::shared_ptr<Part> Pinned = Each.lock())
                Living.push_back(std::move(Pinned));
        return Living;
    }

private:
    std::vector<std::weak_ptr<Part>> Entries;
};
