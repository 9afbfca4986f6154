#pragma once

#include "Module/Home/Brush/BrushOperaState.h"

#include <array>

// Draws a rectangular room by two opposite corners: four walls, joined to what they touch.
class FRoomOperaState : public IBrushOperaState {
public:
    using IBrushOperaState::IBrushOperaState;

    void OnEnter() override;
    void OnMove(const FVector2D& Point) override;
    void OnConfirm() override;
    void OnCancel() override;
    void OnExit() override;
    void CollectPreviewParts(WallList& Walls) const override;
    // Tab: the other side's length takes the keys.
    void ToggleFocusEdge();

    // 0 where the three points lie on a line, 1 and 2 for the two turns.
    static int GetOrientation(const FVector2D& A, const FVector2D& B, const FVector2D& C);

    PointPtr PreviewPoint;
    // Empty, or the sides from the first corner along x and y, then the two that end at the moving corner.
    WallList PreviewWalls;
    FVector2D Corner{0};
    PointPtr SnapPoint;
    WallPtr SnapWall;
    int OrientA = 1;
    int OrientB = 1;
    // The side along y takes the keys, else the side along x.
    bool bFocusEdgeY = true;

private:
    void FirstCorner();
    void MakeWalls();
    void RemovePreviewWalls();
    void FocusEdge() const;
    void OnLengthTyped(const FVector2D& Corner);
};
