#pragma once

#include "ViewBase/Framework/BaseViewportView.h"

class UButtonBaseWidget;
class UCADToolbarContainer;

// The bar over the plan: the speed of the plan, the switch that traces walls by their inner face, and the storeys.
class UHomeViewportView : public UBaseViewportView {
public:
    UHomeViewportView();

private:
    void ToolOnClick(UButtonBaseWidget* Button);
    void BrushOnChange();

    void resizeEvent(QResizeEvent* Event) override;

    UButtonBaseWidget* BTNSpeed;
    UButtonBaseWidget* BTNInsideDraw;
    UButtonBaseWidget* BTNLayer;
    UWidget* HZBTool;
    UCADToolbarContainer* CADToolbar;
};
