#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"

// An opening in a room's boundary: its base line on the wall and its range of heights.
struct FHomeRoomHoleCache {
    int ID = 0;
    float MinZ = 0;
    float MaxZ = 0;
    FResourceCurve Curve;
};
BOOST_DESCRIBE_STRUCT(FHomeRoomHoleCache, (), (ID, MinZ, MaxZ, Curve))

// A room as the script hands it to the home, for laying mouldings along it.
struct FHomeRoomCache {
    int ID = 0;
    // The home finds the room's layer by this height.
    float FloorZ = 0;
    FMatrix Matrix{1};
    std::vector<FResourceCurve> CurveList;
    std::vector<FHomeRoomHoleCache> HoleList;

    // Not described: the script never sees it.
    // Set while line placement still has to bring the boundary into the standard winding.
    bool bCheckOrientation = false;
};
BOOST_DESCRIBE_STRUCT(FHomeRoomCache, (), (ID, FloorZ, Matrix, CurveList, HoleList))
