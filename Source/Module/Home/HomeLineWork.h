#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"
#include "Platform/Core/Object.h"

class AElementActor;
class IElementLineWork;

// One run of a moulding: its path for the script, and the geometry that the script sweeps along it.
struct FHomeLineWork {
    FResourceGeometry Geometry;
    WeakObject<AElementActor> CacheActor;
    std::vector<FResourceCurve> CacheCurve;
    QString CacheOutlineData;

    // Fills the cache from the line before it goes to the script. With bRecenter the line's location moves to the
    // middle of its path's end points, and its path becomes relative to it; the height stays.
    void ReadyCache(bool bRecenter);

    // Not described: the script never sees it.
    IElementLineWork* LineWork = nullptr;
};
BOOST_DESCRIBE_STRUCT(FHomeLineWork, (), (Geometry, CacheActor, CacheCurve, CacheOutlineData))
