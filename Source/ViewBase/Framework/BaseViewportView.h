#pragma once

#include "Platform/UI/UserWidget.h"

// The bars of one input work. It covers the part of the viewport that the fixed panels leave free, and lets the
// pointer through between its children.
class UBaseViewportView : public UUserWidget {
public:
    // Each time its work becomes the current one.
    virtual void ShowByWorkType() { SetVisibility(EVisibility::SelfHitTestInvisible); }
};
