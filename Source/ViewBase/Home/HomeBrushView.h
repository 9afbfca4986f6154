#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"

class UButtonBaseWidget;
// One tile of the palette.
struct FBrushTile;

// The palette of the plan: each tile starts drawing walls, arcs or rooms, or placing a kind of widget, and shows
// while its brush is on.
class UHomeBrushView : public UBasePageView {
public:
    UHomeBrushView();

protected:
    void NativeClose() override;

private:
    void BrushOnChange();

    // The tile of the brush in use, or null.
    UButtonBaseWidget* SelectButton = nullptr;

    std::vector<std::pair<const FBrushTile*, UButtonBaseWidget*>> Tiles;
};
