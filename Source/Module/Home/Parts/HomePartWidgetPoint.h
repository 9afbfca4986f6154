#pragma once

#include "Module/Home/Parts/HomePartWidget.h"

// An L-shaped opening, corner window or counter: it stands at a point and runs along two of its walls, a side on
// each, with a length and a depth of its own.
class HomePartWidgetPoint : public HomePartWidget {
public:
    HomePartWidgetPoint(EHomeWidgetType InType, bool bInPreview);

    // Leaves its point.
    bool Remove() override;
    ParamValueList GetParamList() const override;
    // Mirrors first.
    void Inverse() override;
    // The sides' parameters change places; the walls stay.
    void Mirror() override;
    FVector2D GetScreenPosition() const override;
    void ApplyBrushValue(const PartPtr& Brush) override;
    // Ends a drag that left it placed.
    void RefreshAidedPoints() override;
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;
    bool GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const override;
    float GetMinLength() const override { return 50; }
    void SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues) override;
    bool GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation) override;
    void BackupPlacement(const FVector2D& Position, bool bKeep) override;
    void DragMove(const FVector2D& Position) override;
    void UpdateProxyData() override;

    int GetAidedPointCount() const override { return IsTable() ? 4 : 2; }
    void UpdateAidedEditPoints() override;
    FVector2D GetAidedPointConstraintDirection(int Index) const override;
    void ApplyAidedPointOffseting(int Index, float Offset) override;

    // True when it could not attach.
    bool AttachToPoint(const PointPtr& Point, const WallPtr& Wall, const FVector2D& Position);
    // Shortens each side to the free stretch at the corner. False when a wall or the point is gone.
    bool FitToWalls();
    void FillWorkGeometry(FHomeWorkWidget& OutRecord, float Z) const;
    // -1 for a wall that it does not run along.
    float GetLengthOnWall(const WallPtr& Wall) const;
    bool SetLengthOnWall(const WallPtr& Wall, float NewLength);
    bool IsTable() const { return WidgetType == EHomeWidgetType::LTable; }
    // Point and both side walls are alive.
    bool IsAttached() const;

    // Mirror exchanges the objects of each pair.
    std::shared_ptr<FParamValueFloat> LeftLength;
    std::shared_ptr<FParamValueFloat> RightLength;
    std::shared_ptr<FParamValueFloat> LeftDepth;
    std::shared_ptr<FParamValueFloat> RightDepth;
    const std::shared_ptr<FParamValueFloat> Height;
    const std::shared_ptr<FParamValueFloat> Floor;
    std::shared_ptr<FParamValueBool> LeftWall;
    std::shared_ptr<FParamValueBool> RightWall;
    std::weak_ptr<HomePartPoint> CornerPoint;
    std::weak_ptr<HomePartWall> LeftSideWall;
    std::weak_ptr<HomePartWall> RightSideWall;
    std::weak_ptr<HomePartPoint> BackupCornerPoint;
    std::weak_ptr<HomePartWall> BackupLeftSideWall;
    std::weak_ptr<HomePartWall> BackupRightSideWall;

private:
    struct FFrame;
    FFrame GetFrame() const;
    // Away from the corner along the side, and the two normals that point away from the other side.
    FVector2D GetSideDirection(const WallPtr& Wall) const;
    void GetSideNormals(FVector2D& OutLeft, FVector2D& OutRight) const;
};
