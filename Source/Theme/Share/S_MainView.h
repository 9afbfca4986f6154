#pragma once

#include "Theme/Base/ThemeMainView.h"

// The viewer's window: the viewport under a top bar, and nothing that edits.
class US_MainView : public UThemeMainView {
protected:
    LayoutItem BuildFrame() override;
};
