#pragma once

#include "Module/Home/Parts/HomePartWidgetArms.h"

// A U-shaped opening, window or counter over a wall, its main wall, and the two walls that meet it at its ends. The
// arms run along the side walls from the main wall's ends.
class HomePartWidgetWallU : public HomePartWidgetArms {
public:
    HomePartWidgetWallU(EHomeWidgetType InType, bool bInPreview);

    // Leaves its three walls and the two points.
    bool Remove() override;
    ParamValueList GetParamList() const override;
    // Only with all three walls: the sides' parameters change places.
    void Mirror() override;
    FVector2D GetScreenPosition() const override;
    void ApplyBrushValue(const PartPtr& Brush) override;
    // Links it to the walls it was dragged onto.
    void RefreshAidedPoints() override;
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;
    FVector2D GetOpenDirection() const override;
    void SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues) override;
    bool GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation) override;
    void BackupPlacement(const FVector2D& Position, bool bKeep) override;
    void DragMove(const FVector2D& Position) override;
    bool IsMoving() const override { return bMoving; }
    void UpdateProxyData() override;

    int GetAidedPointCount() const override { return IsTable() ? 5 : 2; }
    void UpdateAidedEditPoints() override;
    FVector2D GetAidedPointConstraintDirection(int Index) const override;
    void ApplyAidedPointOffseting(int Index, float Offset) override;

    // True when the wall cannot take it with the pointer at Position.
    bool _CheckOwnWallU(const WallPtr& Wall, const FVector2D& Position);
    // Shortens the arms to the free stretches of the side walls. False when a wall is gone.
    bool _CheckSideLength();
    void _FillWorkGeometry(FHomeWorkWidget& OutRecord, float Z) const;
    bool IsTable() const { return WidgetType == EHomeWidgetType::UTable; }
    // Links the main wall and its ends to this widget, or unlinks them.
    void LinkWalls(const WallPtr& Main);
    void UnlinkWalls(const WallPtr& Main);

    // The arms' lengths belong to the side walls of the same name; the depths cross over: RightDepth is the arm
    // along LeftSideWall. Depth is the main wall's.
    const std::shared_ptr<FParamValueFloat> Depth;
    std::weak_ptr<HomePartWall> OwnWall;
    // The pointer lay counter-clockwise of the main wall at its first end.
    bool bSide = false;
    bool bMoving = false;
    std::weak_ptr<HomePartWall> BackupOwnWall;
    bool bBackupSide = false;
    bool BackupInverse = false;

protected:
    // The arms stand at the main wall's ends, as thick as the main wall.
    std::optional<std::array<FArm, 2>> GetArms() const override;
};
