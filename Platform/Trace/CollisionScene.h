#pragma once

#include "Platform/Trace/CollisionQuery.h"
#include "Platform/Trace/MeshCollider.h"

#include <unordered_map>

using FCollider = std::variant<FMeshCollider, FOrientedBox, FSphere>;

struct FCollisionBody {
    // Names the body.
    UObject* Component = nullptr;
    // What an ignore list names.
    const UObject* Actor = nullptr;
    FCollider Collider;
    ECollisionChannel ObjectType = ECollisionChannel::WorldStatic;
    FChannelSet BlockedChannels;
};

struct FBodyHit {
    UObject* Component = nullptr;
    FContact Contact;
};

enum class EHitCount { First, All };

// The obstacles of a world. Each mesh has one search tree that all its instances share, and above those there is only
// a list of bounds: a home's thousand objects are scanned in microseconds, and moving one rebuilds nothing.
// Queries give one hit for each body at most, the nearest first. For the game thread.
class FCollisionScene {
public:
    // Adds the body, or replaces the one of the same component.
    void Set(FCollisionBody Body);
    void Remove(const UObject* Component);

    std::vector<FBodyHit> Line(const FVector& Start, const FVector& End, const FCollisionQuery& Query,
                               EHitCount Count) const;
    std::vector<FBodyHit> Sweep(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                const FCollisionQuery& Query, EHitCount Count) const;

private:
    // What moves from Start, reaching as far as Extent around its centre.
    struct FPath {
        FVector Start;
        FVector Motion;
        FVector Extent;
    };
    using BodyTest = std::function<std::optional<FContact>(const FCollider&, FTimeSpan Near)>;

    std::vector<FBodyHit> Collect(const FPath& Path, const FCollisionQuery& Query, EHitCount Count,
                                  const BodyTest& Test) const;

    // In step with each other; the bounds lie apart so that the scan reads nothing else.
    std::vector<FCollisionBody> Bodies;
    std::vector<FBox> Bounds;
    std::unordered_map<const UObject*, std::size_t> IndexOf;
};
