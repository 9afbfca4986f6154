#pragma once

#include "Module/Home/Parts/HomePartBase.h"

// Where walls end. "Counter-clockwise" is said of X pointing right and Y up; on the screen it looks clockwise.
class HomePartPoint : public HomePartBase {
public:
    struct FWallEntry {
        std::weak_ptr<HomePartWall> Wall;
        // In which the wall leaves the point: degrees counter-clockwise from X, in [0, 360).
        double Angle = 0;
    };

    explicit HomePartPoint(const FVector2D& InLocation, bool bInPreview = false);

    // With all its walls.
    bool Remove() override;
    FVector2D GetScreenPosition() const override { return ProjectToScreen(Location); }
    void RefreshState() override;
    void UpdateProxy() override;
    bool GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const override;

    // These two change only this point's own list.
    void AddWall(const WallPtr& Wall);
    bool RemoveWall(const HomePartWall& Wall);
    bool HasWall(const HomePartWall& Wall) const;
    // A copy of the living walls, in the order of Walls.
    WallList GetWalls() const;
    int GetWallCountBesides(const WallList& Ignored) const;
    bool IsFreeBesides(const WallList& Ignored) const { return GetWallCountBesides(Ignored) < 2; }
    // The first wall from here whose far end is an end of Other.
    WallPtr FindWallTowards(const HomePartWall& Other) const;
    // The next wall counter-clockwise, or else clockwise. Null at a point with fewer than two.
    WallPtr GetNeighbourWall(const HomePartWall& Wall, bool bNext) const;

    // The walls that leave on the counter-clockwise side of a unit direction, the one closest to it first.
    WallList FindSideWalls(const FVector2D& Direction, const WallList& Exclude) const;
    WallPtr FindFirstSideWall(const FVector2D& Direction, const WallList& Exclude) const;
    WallPtr FindLastSideWall(const FVector2D& Direction, const WallList& Exclude) const;
    // How far along the wall, in cm, its side line meets that of the neighbour; negative at an outer corner.
    double GetWallOccupyAngle(const HomePartWall& Wall, double HalfWidth, bool bNext) const;
    // The walls that continue Wall straight on through this point and beyond. A zero direction is the wall's own.
    WallList CollectCollinearWalls(const WallPtr& Wall, const FVector2D& Direction = FVector2D(0)) const;

    // Call it after writing Location: flags all that is drawn from this point, and refits the widgets in its walls.
    void RelatedProxyChange();
    // Flags this point, its walls other than Changed, and the widgets at their far ends.
    void FlagNeighboursDirty(const HomePartWall& Changed);
    // All walls but the kept ones end at Target instead; one that ran to Target goes.
    void MoveWallsTo(const PointPtr& Target, const WallList& Keep = {});

    // In cm.
    FVector2D Location;
    // Angles and their ascending order are as of the last UpdateProxy.
    std::vector<FWallEntry> Walls;
    std::shared_ptr<HomePartWidgetPoint> CornerWidget;
    // The U-shaped widget whose main wall ends here.
    std::weak_ptr<HomePartWidgetWallU> WallUWidget;

private:
    void BuildProxy();
    void SortWalls();
    void FlagWidgetsDirty();
    void RemoveCornerWidget();
    void RemoveLooseCornerWidget();
};
