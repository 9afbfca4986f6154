#pragma once

#include "Module/Home/AidedPoints/ElementAidedPointAssistant.h"
#include "Module/Home/Parts/HomePartBase.h"

struct FHomeWorkWidget;

// How a widget is placed. Not reflected.
enum class EHomeWidgetPlaceType : std::int32_t { Wall = 0, WallU = 1, Point = 2, Alone = 3 };

// What is set into or beside the walls: doors, openings, windows, counters, beams and pillars. The fill is the base
// proxy; the outline lines are the widget's own. Lengths are in cm.
class HomePartWidget : public HomePartBase, public IElementAidedPointAssistant {
public:
    // The kind follows from the type: L types stand at a corner, U types over three walls, beams and pillars alone,
    // all others in one wall.
    static EHomeWidgetPlaceType GetPlaceTypeFor(EHomeWidgetType Type);

    ~HomePartWidget() override;

    std::shared_ptr<HomePartWidgetAlone> GetWidgetAlone();
    std::shared_ptr<HomePartWidgetPoint> GetWidgetPoint();
    std::shared_ptr<HomePartWidgetWall> GetWidgetWall();
    std::shared_ptr<HomePartWidgetWallU> GetWidgetWallU();

    // Tells the script, and lets go of the grips if they are this widget's. Takes it out of no list.
    bool Remove() override;
    // Each flips its flag and, unless this is a preview, makes an undo step.
    void Inverse() override;
    void Mirror() override;
    FVector2D GetScreenPosition() const override { return Location; }
    bool HasShape() const override { return true; }
    // The outline lines take the colour of the state.
    void RefreshState() override;
    void UpdateProxyVisible() override;
    void UpdateProxy() override;
    void RefreshAidedPoints() override;

    // Away from the wall on the side the widget opens to; zero without a wall.
    virtual FVector2D GetOpenDirection() const { return FVector2D(0); }
    // The least whole length along a wall.
    virtual float GetMinLength() const { return 30; }
    virtual void SetWorkInfo(const FHomeWorkWidget& /*Record*/, bool /*bApplyValues*/) {}
    // False when the widget has nothing to report, and then leaves the record alone.
    virtual bool GetWorkInfo(FHomeWorkWidget& /*OutRecord*/, float /*BaseElevation*/) { return false; }
    // True keeps the placement before a drag; false puts it back.
    virtual void BackupPlacement(const FVector2D& /*Position*/, bool /*bKeep*/) {}
    virtual void DragMove(const FVector2D& Position) = 0;
    // Between the start and the end of a drag of the placed widget.
    virtual bool IsMoving() const { return bDragging; }
    // Rebuilds the drawing into both proxies, which exist.
    virtual void UpdateProxyData() {}

    int GetAidedPointCount() const override { return 2; }
    bool IsAidedPointEnabled() const override { return true; }
    void UpdateAidedEditPoints() override;
    FVector2D GetAidedPointConstraintDirection(int Index) const override;
    void ApplyAidedPointOffseting(int Index, float Offset) override;

    std::weak_ptr<FCanvasLineProxy> LineProxy;
    const EHomeWidgetType WidgetType;
    const EHomeWidgetPlaceType PlaceType;
    bool bMirrorFlag = false;
    // The side of its wall that it opens to.
    bool bInverse = false;
    bool bDragging = false;
    // Where a widget stands alone, or is drawn while it has no wall.
    FVector2D Location{0};

protected:
    HomePartWidget(EHomeWidgetType InType, EHomeWidgetPlaceType InPlaceType, bool bInPreview);

    void NativeReleaseProxy(bool bFromDestructor) override;
    // The height of the edited storey, or the default without one.
    static float GetLayerHeight();
    // Takes the record's id unless the widget has one.
    void TakeRecordId(const FHomeWorkWidget& Record);
    // Fills the fields that every kind reports.
    void FillRecordBase(FHomeWorkWidget& OutRecord);
    // Places a grip of this widget at height 100, if its grips are the ones shown.
    static void PlaceAidedPoint(int Index, const FVector2D& Location);
    // Keeps Floor at 0 or more, Height at 20 or more, and both within the storey: corrects once and says so. The
    // higher priority of the lower bounds lets a storey that is too low end the corrections.
    static bool ClampHeights(FParamValueFloat& Floor, FParamValueFloat& Height, const ParamValuePtr& Changed);
    // Sets the value and runs its first delegate.
    static void Fire(FParamValueFloat& Param, float Value);
    // Sets the value, runs its first delegate, and applies it.
    static void FireAndApply(FParamValueFloat& Param, float Value);
    static void FireAndApply(FParamValueBool& Param, bool bValue);
    void BindWidgetParam(FParamValueBase& Param);
    void AddLine(FCanvasLineProxy& Lines, const FVector2D& From, const FVector2D& To,
                 const FLinearColor& Color = FLinearColor(0, 0, 0, 1)) const;

private:
    void ScheduleAidedRefresh();
};
