#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"

// The video page. What it shows is its layout's.
class UVideoView : public UBasePageView {};
