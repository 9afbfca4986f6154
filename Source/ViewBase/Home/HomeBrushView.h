#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"

class UButtonBaseWidget;

// The palette of the plan: each tile starts drawing walls, arcs or rooms, and shows while its brush is on.
class UHomeBrushView : public UBasePageView {
public:
    UHomeBrushView();

private:
    void BrushOnChange();

    // By brush mode.
    std::vector<std::pair<int, UButtonBaseWidget*>> Tiles;
};
