#pragma once

#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class AElementActor;
class UButtonBaseWidget;

// Where the bar goes, in the window's pixels: centred on X, standing above the point at height Above, or, where it
// would be covered there, hanging as far below the point at height Below.
struct FBarSpot {
    static FBarSpot At(const FVector2D& Point) { return {Point.x, Point.y, Point.y}; }

    double X = 0;
    double Above = 0;
    double Below = 0;
};

// The small bar beside the part of the plan that was selected last: its properties, mirror, inverse, snapping and
// delete. It lets the pointer through everywhere but on the bar, and the bar can be dragged by its handle.
class UCADToolbarContainer : public UUserWidget {
public:
    UCADToolbarContainer();

    // Places the bar beside the last selected part, else beside the element in the scale box, or hides it.
    void Handle_SelectChange();
    // Places the bar beside the element in the scale box, or hides it.
    void _UpdateForElement();
    // The bar follows the pointer from here, by the handle, until the button comes up.
    void OnStartMoving(const QPoint& GlobalPosition);
    QPoint GetBarPosition() const;
    // The entries shown now, in their order.
    std::vector<ECADToolbarOperaType> GetEntries() const;
    UButtonBaseWidget* FindEntry(ECADToolbarOperaType Type) const;

    // The plan's own bar, which this one never covers where it can go below instead.
    QPointer<QWidget> KeepClearOf;
    bool bDrag = false;
    bool bAlreadyMoved = false;
    // While a part is dragged the bar follows it.
    bool bFollowDrag = false;

protected:
    void NativeTick(float DeltaSeconds) override;

private:
    // A part of the plan, or else null and an element.
    void UpdateToolbar(const FBarSpot& Spot, const PartPtr& Part, const AElementActor* Element);
    // The part of the plan in which the bar is shown whole.
    QRect GetFreeArea() const;
    QPoint KeepInside(const QPoint& TopLeft) const;
    void Handle_Clicked(ECADToolbarOperaType Type, UButtonBaseWidget* Button);
    void Collapse();
    PartPtr GetServedPart() const;
    AElementActor* GetBoundElement() const;
    void MoveBar(const QPoint& GlobalPosition);
    void EndMoving();

    UWidget* CADToolBar;
    UWidget* Handle;
    std::vector<std::pair<ECADToolbarOperaType, UButtonBaseWidget*>> Buttons;
    QPoint Offset;
};
