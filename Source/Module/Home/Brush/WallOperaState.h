#pragma once

#include "Module/Home/Brush/BrushOperaState.h"

// Draws a chain of straight walls, one a click, until it ends on the plan as it was.
class FWallOperaState : public IBrushOperaState {
public:
    using IBrushOperaState::IBrushOperaState;

    void OnStart() override;
    void OnMove(const FVector2D& Point) override;
    void OnConfirm() override;
    void OnCancel() override;
    void OnExit() override;
    void CollectPreviewParts(WallList& Walls) const override;
    FVector2D GetInsideOffset() const override;

    // From the last confirmed point to the pointer.
    WallPtr PreviewWall;
    // Follows the pointer.
    PointPtr PreviewPoint;
    // What the start of the next wall lies on: an existing point or wall, or the end of the last one.
    PointPtr StartPoint;
    WallPtr StartWall;
    // What the pointer lies on now.
    PointPtr EndPoint;
    WallPtr EndWall;
    // The last confirmed point of the traced line, while inner faces are traced.
    FVector2D InsideAnchor{0};

protected:
    // Whether a wall from the spot to the other would stand in a widget; such a wall is shown so and not drawn.
    virtual bool CoversWidget(const FVector2D& From, const FVector2D& To) const;
    // Without a wall in progress: begins one at the drawing point, and gives true.
    bool BeginAtFirstPoint();
    void _ConfirmNormalWall();
    void _ConfirmInsideWall();
    // Starts the next segment at E.
    void _FinishWall(const PointPtr& E);
    void MakePreviewWall(const FVector2D& Start);
    void RemovePreviewWall();
    // Ends the chain on the plan as it was: the mode ends, and then the edit.
    void EndOnExisting();

    // The start and end of the segment to confirm, as existing or new points; empty when the two coincide.
    struct FSegmentEnds {
        PointPtr Start;
        PointPtr End;
    };
    // bAlongChord measures where a wall is split by the straight distance from its first end, as arcs do.
    FSegmentEnds TakeNormalEnds(bool bAlongChord);
    FSegmentEnds TakeInsideEnds();

private:
    void MoveInside(const FVector2D& Point);
    void OnLengthTyped(const FVector2D& End);
};

// The same, with every wall an arc over its chord.
class FArcWallOperaState : public FWallOperaState {
public:
    using FWallOperaState::FWallOperaState;

    void OnConfirm() override;

protected:
    // An arc meets the plan only at its ends.
    bool CoversWidget(const FVector2D& From, const FVector2D& To) const override;

private:
    void _ConfirmNormalArcWall();
    void _ConfirmInsideArcWall();
    // Shows where the arc begins at the first click, which is all that click does; false after it.
    bool BeganAtFirstPoint();
};
