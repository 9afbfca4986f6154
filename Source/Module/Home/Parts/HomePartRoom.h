#pragma once

#include "Module/Home/Parts/HomePartBase.h"
#include "Platform/Core/PolygonWithHoles.h"

struct FHomeWorkRoom;

// A floor that walls enclose. The script finds the rooms; this shows one and offers its name for editing.
class HomePartRoom : public HomePartBase {
public:
    HomePartRoom();
    ~HomePartRoom() override;

    // With its beams. The caller takes it out of the layer.
    bool Remove() override;
    ParamValueList GetParamList() const override { return {KeyName}; }
    FVector2D GetScreenPosition() const override { return ProjectToScreen(LabelLocation); }
    bool HasShape() const override { return true; }
    void RefreshState() override;
    void UpdateProxy() override;
    void ApplyBrushValue(const PartPtr& Brush) override;
    void ParamValueOnChange(const ParamValuePtr& Param) override;
    void ParamValueOnApply(const ParamValuePtr& Param) override;

    void GetWorkInfo(FHomeWorkRoom& OutRecord);
    // The three ids are taken from the first record only.
    void SetWorkInfo(const FHomeWorkRoom& Record, bool bTakeNameAsApplied);

    // The beams and pillars that stand in it.
    WeakPartSet<HomePartWidgetAlone> Widgets;
    const std::shared_ptr<FParamValueString> KeyName;
    // In square millimetres.
    float AreaSize = 0;
    int FloorID = 0;
    int TopID = 0;
    FVector2D LabelLocation{0};
    FResourceGeometry FloorGeometry;
    TextProxyPtr LabelProxy;
    Geometry::PolygonWithHoles Shape;

protected:
    void NativeReleaseProxy(bool bFromDestructor) override;

private:
    QString GetLabel() const;
    void RemoveBeams();
};
