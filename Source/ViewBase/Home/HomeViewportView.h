#pragma once

#include "ViewBase/Framework/BaseViewportView.h"

class UButtonBaseWidget;

// The bar over the plan: the switch that traces walls by their inner face.
class UHomeViewportView : public UBaseViewportView {
public:
    UHomeViewportView();

private:
    void ToolOnClick(UButtonBaseWidget* Button);
    void BrushOnChange();

    UButtonBaseWidget* BTNInsideDraw;
};
