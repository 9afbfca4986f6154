#pragma once

#include "Module/Home/Parts/HomePartPointers.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class UButtonBaseWidget;

// The small bar beside the part of the plan that was selected last: its properties, mirror, inverse, snapping and
// delete. It lets the pointer through everywhere but on the bar, and the bar can be dragged by its handle.
class UCADToolbarContainer : public UUserWidget {
public:
    UCADToolbarContainer();

    // Places the bar beside the last selected part, or hides it.
    void Handle_SelectChange();
    // The entries shown now, in their order.
    std::vector<ECADToolbarOperaType> GetEntries() const;
    UButtonBaseWidget* FindEntry(ECADToolbarOperaType Type) const;

    bool bDrag = false;
    bool bAlreadyMoved = false;
    // While a part is dragged the bar follows it.
    bool bFollowDrag = false;

protected:
    void NativeTick(float DeltaSeconds) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    void UpdateToolbar(const FVector2D& ScreenPosition, const PartPtr& Part);
    void Handle_Clicked(ECADToolbarOperaType Type, UButtonBaseWidget* Button);
    void Collapse();
    PartPtr GetServedPart() const;

    UWidget* CADToolBar;
    UWidget* Handle;
    std::vector<std::pair<ECADToolbarOperaType, UButtonBaseWidget*>> Buttons;
    QPoint Offset;
};
