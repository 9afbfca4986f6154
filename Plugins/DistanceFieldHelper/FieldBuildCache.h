#pragma once

#include "Plugins/DistanceFieldHelper/FieldBuildTask.h"

#include <list>
#include <mutex>
#include <unordered_map>

// Results of builds by the content they came from, so that identical geometry, such as the same walls again after a
// switch to 3D, is built once. The least recently used go first once the cache holds more than its byte budget.
template <class Result>
class TFieldBuildCache {
public:
    explicit TFieldBuildCache(std::size_t InByteBudget) : ByteBudget(InByteBudget) {}

    std::shared_ptr<const Result> Find(std::uint64_t Key, const FMeshBuildGeometry& Geometry)
    {
        const std::scoped_lock Guard(Lock);
        const auto Found = Index.find(Key);
        if (Found == Index.end() || !SameGeometry(*Found->second->Geometry, Geometry))
            return nullptr;
        Entries.splice(Entries.begin(), Entries, Found->second);
        return Found->second->Value;
    }

    void Add(std::uint64_t Key, std::shared_ptr<const FMeshBuildGeometry> Geometry, std::shared_ptr<const Result> Value,
             std::size_t Bytes)
    {
        const std::scoped_lock Guard(Lock);
        if (const auto Found = Index.find(Key); Found != Index.end())
            Erase(Found->second);
        Entries.push_front({Key, std::move(Geometry), std::move(Value), Bytes});
        Index[Key] = Entries.begin();
        Used += Bytes;
        while (Used > ByteBudget && Entries.size() > 1)
            Erase(std::prev(Entries.end()));
    }

private:
    struct FEntry {
        std::uint64_t Key = 0;
        std::shared_ptr<const FMeshBuildGeometry> Geometry;
        std::shared_ptr<const Result> Value;
        std::size_t Bytes = 0;
    };
    using FIterator = typename std::list<FEntry>::iterator;

    static bool SameGeometry(const FMeshBuildGeometry& A, const FMeshBuildGeometry& B)
    {
        return A.Positions == B.Positions && A.Indices == B.Indices && A.Sections == B.Sections && A.Bounds == B.Bounds;
    }

    void Erase(FIterator Entry)
    {
        Used -= Entry->Bytes;
        Index.erase(Entry->Key);
        Entries.erase(Entry);
    }

    std::mutex Lock;
    std::list<FEntry> Entries;
    std::unordered_map<std::uint64_t, FIterator> Index;
    std::size_t ByteBudget = 0;
    std::size_t Used = 0;
};

// A hash of the geometry, the materials and whatever else the build reads.
std::uint64_t HashBuildInput(const FFieldBuildTask& Task, std::span<const double> Settings);
