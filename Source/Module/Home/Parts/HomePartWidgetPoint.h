#pragma once

#include "Module/Home/Parts/HomePartWidgetArms.h"

// An L-shaped opening, corner window or counter: it stands at a point and runs along two of its walls, a side on
// each, with a length and a depth of its own.
class HomePartWidgetPoint : public HomePartWidgetArms {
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
    bool IsTable() const { return WidgetType == EHomeWidgetType::LTable; }
    // Point and both side walls are alive.
    bool IsAttached() const;

    std::weak_ptr<HomePartPoint> CornerPoint;
    std::weak_ptr<HomePartPoint> BackupCornerPoint;

protected:
    // Both arms leave the corner point, each as thick as its own wall.
    std::optional<std::array<FArm, 2>> GetArms() const override;

private:
    struct FFrame;
    FFrame GetFrame() const;
    // Away from the corner along the side, and the two normals that point away from the other side.
    FVector2D GetSideDirection(const WallPtr& Wall) const;
    void GetSideNormals(FVector2D& OutLeft, FVector2D& OutRight) const;
};
