#pragma once

#include "Module/Home/Parts/HomePartWidget.h"

// A beam or a pillar: not set into a wall, but standing in a room. A beam spans its room from wall to wall along
// Angle; a pillar is a rectangle that leans against a wall face, and into a corner, while its attach flag is on.
class HomePartWidgetAlone : public HomePartWidget {
public:
    HomePartWidgetAlone(EHomeWidgetType InType, bool bInPreview);

    // Leaves the layer's list of beams and pillars.
    bool Remove() override;
    ParamValueList GetParamList() const override;
    bool GetAttachFlag() const override { return IsPillar() && bAttach; }
    // Also lets go of both walls; true when it had a host wall.
    void SetAttachFlag(bool bNewAttach) override;
    FVector2D GetScreenPosition() const override { return ProjectToScreen(Location); }
    bool IsPillar() const override { return WidgetType == EHomeWidgetType::Pillar; }
    void UpdateProxy() override;
    void ApplyBrushValue(const PartPtr& Brush) override;
    void RefreshAidedPoints() override {}
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;
    void SetWorkInfo(const FHomeWorkWidget& Record, bool bForce) override;
    bool GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation) override;
    void DragMove(const FVector2D& Position) override;
    void UpdateProxyData() override { UpdateGeometry(Location); }
    bool IsAidedPointEnabled() const override { return false; }

    // Does nothing when both are as last set, unless forced.
    void SetHalfSize(float NewWidth, float NewLength, bool bForce);
    // Each is false when the link stays as it was.
    bool SetOwnerRoom(const std::weak_ptr<HomePartRoom>& Room);
    bool SetHostWall(const std::weak_ptr<HomePartWall>& Wall);
    bool SetCornerWall(const std::weak_ptr<HomePartWall>& Wall);
    // Rebuilds the outline and the fill around a centre; a beam moves to the middle of its span.
    void UpdateGeometry(const FVector2D& Center);
    // A beam's depth below the ceiling; its floor follows.
    void SetHeight(float NewHeight);
    void SetFloor(float NewFloor);

    // Half extents along its own x and y.
    const std::shared_ptr<FParamValueFloat> Length;
    const std::shared_ptr<FParamValueFloat> Width;
    // Of its own x axis, in degrees.
    const std::shared_ptr<FParamValueFloat> Angle;
    const std::shared_ptr<FParamValueFloat> Height;
    const std::shared_ptr<FParamValueFloat> Floor;
    float LastLength = 20;
    float LastWidth = 20;
    bool bAttach = true;
    // An open ring in the plan.
    std::vector<FVector2D> Outline;
    std::weak_ptr<HomePartRoom> OwnerRoom;
    std::weak_ptr<HomePartWall> HostWall;
    std::weak_ptr<HomePartWall> CornerWall;
    // Along the walls from their first points to the foot of the centre.
    float HostOffset = 0;
    float CornerOffset = 0;
    // On the side opposite the wall's normal.
    bool bRightOfHost = true;
    bool bRightOfCorner = true;

private:
    void BuildBeam(const FVector2D& Center);
    void BuildBox();
    void PlaceAgainstHost();
    void FillMesh();
    void SetAngle(float Degrees);

    // The angle that the drawing was last turned to: a rebuild that fires an unchanged angle is no edit.
    float BuiltAngle = 0;
};
