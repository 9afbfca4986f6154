#pragma once

#include "Module/Home/HomeAppearance.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "ModuleBase/Manager/ManagerComponent.h"

struct FWallSnap {
    WallPtr Wall;
    FVector2D Position{0};
    // Along the wall from its first point.
    double Distance = 0;
};

// The manager of the floor plan. Lengths are in cm.
class UHomeModule : public ManagerComponent<UHomeModule>, public HomeAppearance {
public:
    // Null while no layer is edited, and without the module.
    static HomeLayerContent* GetEditContent();

    // The parts of the edited layer: HomeModuleParts.cpp.
    // Enters the wall at both points and in the layer.
    WallPtr NewWall(PointPtr First, PointPtr Second);
    // The new index; 0 when it was there already, -1 without a layer.
    int AddAloneWidget(const WidgetPtr& Widget);
    bool HasAloneWidget(const HomePartWidget& Widget) const;
    int RemoveAloneWidget(const HomePartWidget& Widget);
    // In the order of the layer.
    WallList GetWallsByID(std::vector<int> Ids) const;
    // Nearest first. A radius that is not positive means NearWidgetPointLength.
    WallList FindNearWalls(const FVector2D& Point, double Radius = 0) const;
    std::optional<FWallSnap> SnapToNearWall(const FVector2D& Point) const;
    // Both are 0 for a type without an entry.
    float GetDefaultWidgetHalfLength(EHomeWidgetType InWidgetType) const;
    float GetDefaultWidgetHeight(EHomeWidgetType InWidgetType) const;

    std::map<EHomeWidgetType, float> WidgetDefaultHalfLength = DefaultHalfLengths();
    std::map<EHomeWidgetType, float> WidgetDefaultHeight = DefaultHeights();
    // The snap radius of points, and of widgets.
    float NearPointLength = 10;
    float NearWidgetPointLength = 25;

    const std::shared_ptr<HomeLayerManager> LayerManager = std::make_shared<HomeLayerManager>();

private:
    static std::map<EHomeWidgetType, float> DefaultHalfLengths();
    static std::map<EHomeWidgetType, float> DefaultHeights();
};
