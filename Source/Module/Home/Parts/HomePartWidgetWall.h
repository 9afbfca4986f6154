#pragma once

#include "Module/Home/Parts/HomePartWidget.h"

// A door, an opening, a window or a counter set into one straight wall. It keeps its place as a distance along the
// wall and a half length, so it follows the wall; it squeezes and slides to stay in the stretch that others leave.
class HomePartWidgetWall : public HomePartWidget {
public:
    HomePartWidgetWall(EHomeWidgetType InType, bool bInPreview);

    // Leaves its wall.
    bool Remove() override;
    ParamValueList GetParamList() const override;
    FVector2D GetScreenPosition() const override;
    // Ends a drag that left it placed.
    void RefreshAidedPoints() override;
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;
    void ApplyBrushValue(const PartPtr& Brush) override;
    bool GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const override;
    FVector2D GetOpenDirection() const override;
    float GetMinLength() const override { return 60; }
    void SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues) override;
    bool GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation) override;
    void BackupPlacement(const FVector2D& Position, bool bKeep) override;
    // Snaps to the nearest wall and opens away from the pointer's side.
    void DragMove(const FVector2D& Position) override;
    void UpdateProxyData() override;

    int GetAidedPointCount() const override { return IsTable() ? 3 : 2; }
    void UpdateAidedEditPoints() override;
    FVector2D GetAidedPointConstraintDirection(int Index) const override;
    void ApplyAidedPointOffseting(int Index, float Offset) override;

    // True when it cannot be placed there.
    bool AttachToWall(const WallPtr& Wall, float Distance);
    // Fits the half length and the place into the free stretch nearest Position. False without one.
    bool FitToFreeRange();
    // The ends of the opening on the wall's axis, in the order that tells the side.
    void GetEndPoints(std::vector<FVector>& Out, float Z) const;
    bool IsTable() const { return WidgetType == EHomeWidgetType::Table; }
    // Along the wall from its first point; d is (1, 0) and C is Location without a wall.
    FVector2D GetAlong() const;
    FVector2D GetCenter() const;
    double GetHalfThickness() const;

    // Half the length.
    const std::shared_ptr<FParamValueFloat> Length;
    // How far a counter reaches from the face on the open side.
    const std::shared_ptr<FParamValueFloat> Depth;
    const std::shared_ptr<FParamValueFloat> Height;
    // Its bottom above the storey's floor.
    const std::shared_ptr<FParamValueFloat> Floor;
    // A counter's ends meet walls.
    const std::shared_ptr<FParamValueBool> LeftWall;
    const std::shared_ptr<FParamValueBool> RightWall;
    std::weak_ptr<HomePartWall> HostWall;
    // Of its centre, along the wall from the wall's first point.
    float Position = 0;
    std::weak_ptr<HomePartWall> BackupHostWall;
    float BackupPosition = 0;
    // What is drawn and fitted; shorter than Length while a preview or a dragged widget is squeezed.
    float HalfLength = 10;

private:
    void EnterWall(const WallPtr& Wall);
    void LeaveWall(const WallPtr& Wall);
    void DrawDoor(FResourceGeometry& Fill, FCanvasLineProxy& Lines) const;
    void DrawOpening(FResourceGeometry& Fill, FCanvasLineProxy& Lines, bool bWindow) const;
    void DrawTable(FResourceGeometry& Fill, FCanvasLineProxy& Lines) const;

    bool BackupInverse = false;
    float BackupHalfLength = 10;
};
