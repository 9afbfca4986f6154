#pragma once

#include "Module/Home/HomePartTypes.h"
#include "ModuleBase/Resource/ResourceGeometry.h"

#include <memory>

class HomePartRoom;
class HomePartWall;
class HomePartWidget;

// The form in which a part of the plan goes to the script and comes back. Lengths are in cm.
struct FHomeWorkBase {
    int ID = 0;
    bool bChange = true;
    FResourceGeometry Geometry;
};
BOOST_DESCRIBE_STRUCT(FHomeWorkBase, (), (ID, bChange, Geometry))

struct FHomeWorkWall : FHomeWorkBase {
    FVector StartPoint{0};
    FVector EndPoint{0};
    bool bArc = false;
    float Bulge = -1;
    // The whole thickness.
    float Width = 0;
    float Height = 0;

    // Not described: the script never sees it.
    std::shared_ptr<HomePartWall> Part;
};
BOOST_DESCRIBE_STRUCT(FHomeWorkWall, (FHomeWorkBase), (StartPoint, EndPoint, bArc, Bulge, Width, Height))

struct FHomeWorkWidget : FHomeWorkBase {
    EHomeWidgetType Type = EHomeWidgetType::Hole;
    std::vector<FVector> PointList;
    std::vector<float> DepthList;
    std::vector<int> WallIDList;
    // Its outline in the plan.
    std::vector<FVector2D> BRep;
    // Whether a wall closes a counter on that side.
    bool TableLeftWall = false;
    bool TableRightWall = false;
    float Height = 0;
    // Its bottom above the layer's floor.
    float Floor = 0;
    bool bMirror = false;

    // Not described: the script never sees it.
    std::shared_ptr<HomePartWidget> Part;
};
BOOST_DESCRIBE_STRUCT(FHomeWorkWidget, (FHomeWorkBase),
                      (Type, PointList, DepthList, WallIDList, BRep, TableLeftWall, TableRightWall, Height, Floor,
                       bMirror))

// An inner outline of a room.
struct FHole2D {
    std::vector<FVector2D> Hole;
};
BOOST_DESCRIBE_STRUCT(FHole2D, (), (Hole))

struct FHomeWorkRoom : FHomeWorkBase {
    // The ids of its ceiling and floor objects.
    int TopID = 0;
    int FloorID = 0;
    QString Name;
    float AreaSize = 0;
    std::vector<FVector2D> Region;
    std::vector<FHole2D> Holes;
    // Where its label stands.
    FVector2D Location{0};

    // Not described: the script never sees it.
    std::shared_ptr<HomePartRoom> Part;
};
BOOST_DESCRIBE_STRUCT(FHomeWorkRoom, (FHomeWorkBase), (TopID, FloorID, Name, AreaSize, Region, Holes, Location))

// The script knows this record by its name only.
struct FDragWallAidedCompParam {};
BOOST_DESCRIBE_STRUCT(FDragWallAidedCompParam, (), ())
