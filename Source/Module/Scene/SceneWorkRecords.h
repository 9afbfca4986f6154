#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"

#include <map>

// Asks the script for the drag handles of a moulding.
struct FSceneEditWorkLineByGetDrag {
    int TSID = 0;
    std::vector<FVector> PointList;
};
BOOST_DESCRIBE_STRUCT(FSceneEditWorkLineByGetDrag, (), (TSID, PointList))

// Tells the script where handles of a moulding were dragged; it may answer with new geometry.
struct FSceneEditWorkLineByMoveDrag {
    int TSID = 0;
    bool bHaveGetGeometry = false;
    // From the index of a handle to its new position.
    std::map<int, FVector> UpdateMap;
    FResourceGeometry Geometry;
};
BOOST_DESCRIBE_STRUCT(FSceneEditWorkLineByMoveDrag, (), (TSID, bHaveGetGeometry, UpdateMap, Geometry))

// Asks the script to put a library model into an opening of the plan.
struct FSceneElementReplaceHome {
    int HoleID = 0;
    int Index = 0;
    QString ReplaceLogo;
    QString ReplaceUrl;
    std::vector<std::uint8_t> SizeData;
    bool bConfirm = false;
};
BOOST_DESCRIBE_STRUCT(FSceneElementReplaceHome, (), (HoleID, Index, ReplaceLogo, ReplaceUrl, SizeData, bConfirm))
