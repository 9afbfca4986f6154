#pragma once

#include "Module/Canvas/CanvasProxy.h"
#include "Module/Home/Brush/BrushOperaState.h"

class FArcWallOperaState;
class FRoomOperaState;
class FWallOperaState;
class FWidgetOperaState;

// The brush of the plan: its current state turns the pointer into walls, rooms and widgets. Lengths are in cm.
class HomePartBrush {
public:
    HomePartBrush();
    HomePartBrush(const HomePartBrush&) = delete;
    ~HomePartBrush();

    // Modes 1 to 3 draw walls, arcs and rooms; 4 places a widget of the type in Value.
    void Start(int Mode, int Value);
    // Ends the drawing in progress and leaves no state current.
    void Reset();
    void Confirm();
    void Move(const FVector2D& Point);
    // Exit of the old state, then enter of the new, also when it is the same.
    void SetState(const std::shared_ptr<IBrushOperaState>& State);
    FVector2D GetInsideOffset() const;
    void HideGuides();
    // Tab while a room is drawn.
    void KeyOnOnUserTab();

    const std::shared_ptr<IBrushOperaState>& GetCurrentState() const { return CurrentState; }
    void CollectPreviewParts(WallList& Walls) const;

    // Snaps the point onto the walls of the edited layer and lines it up with their ends; the guides show the lines.
    // RefPoint is the point that moves, and its walls do not snap; RefWall is the wall being drawn. A radius that is
    // not positive is the home module's NearPointLength. True when the point was lined up.
    bool SetPoint(const PointPtr& RefPoint, FVector2D& Point, PointPtr& OutPoint, WallPtr& OutWall,
                  const WallPtr& RefWall = nullptr, float Radius = -1);
    // Snaps the point onto the nearest face corner or face of a wall, else lines it up with an anchor on one axis.
    void SetInsidePoint(std::span<const FVector2D> Anchors, FVector2D& Point, PointPtr& OutPoint, WallPtr& OutWall);

    // Joining drawn walls to the plan.
    // The last wall of a chain of straight walls in line that joins the two points, or null.
    WallPtr _FindWallPath(const PointPtr& From, const PointPtr& To);
    // Walls from one point to the other, reusing the walls in line between them.
    WallList _LinkWallPoints(const PointPtr& From, const PointPtr& To, const FVector2D& Direction);
    WallList _FindCollinearWalls(const FVector2D& From, const FVector2D& To) const;
    // The point where a wall traced on its inner face meets an existing point or wall, or null.
    PointPtr _CheckInsideNearPoint(const HomePartWall& Drawn, const PointPtr& Point) const;
    PointPtr _CheckInsideNearWall(const HomePartWall& Drawn, const WallPtr& Hit) const;
    static void _SplitCrossWalls(const WallPtr& Wall, bool bRemoveParallel);
    // Whether a straight wall of that half width, from one spot to the other, would stand in a widget of the plan:
    // meet a wall, or end on one, where the body of the new wall would cover a door, window or opening, or a corner
    // widget's arm. A wall that runs along another takes its line and covers nothing. Such a wall is not drawn.
    static bool StandsInWidget(const FVector2D& From, const FVector2D& To, double HalfWidth);

    const std::shared_ptr<FWallOperaState> WallState;
    const std::shared_ptr<FArcWallOperaState> ArcWallState;
    const std::shared_ptr<FRoomOperaState> RoomState;
    const std::shared_ptr<FWidgetOperaState> WidgetState;

private:
    WallPtr StepWallPath(const PointPtr& From, const PointPtr& Target, const FVector2D& Direction);
    void ShowGuides(const FVector2D& Point, const PointPtr& A, const PointPtr& B);

    std::weak_ptr<FCanvasLineProxy> GuideProxy;
    std::vector<std::weak_ptr<HomePartWall>> VisitedWalls;
    std::shared_ptr<IBrushOperaState> CurrentState;
};
