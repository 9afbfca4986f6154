#pragma once

#include "ViewBase/Framework/BaseViewportView.h"

// The overlay of the design work. It has no bars of its own: it keeps the viewport clear while the design is edited.
class UDesignViewportView : public UBaseViewportView {};
