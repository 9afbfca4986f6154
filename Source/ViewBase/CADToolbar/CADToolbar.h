#pragma once

#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class AElementActor;
class UButtonBaseWidget;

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

    bool bDrag = false;
    bool bAlreadyMoved = false;
    // While a part is dragged the bar follows it.
    bool bFollowDrag = false;

protected:
    void NativeTick(float DeltaSeconds) override;

private:
    // A part of the plan, or else null and an element.
    void UpdateToolbar(const FVector2D& ScreenPosition, const PartPtr& Part, const AElementActor* Element);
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
