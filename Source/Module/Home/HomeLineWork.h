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

    // Not described: the script never sees it.
    IElementLineWork* LineWork = nullptr;
};
BOOST_DESCRIBE_STRUCT(FHomeLineWork, (), (Geometry, CacheActor, CacheCurve, CacheOutlineData))
