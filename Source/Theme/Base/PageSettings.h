#pragma once

#include "ViewBase/Framework/Page/PageFloatingSetting.h"

// The title, icon and floating place that both themes give a page. Null for a type that has no row.
const FViewPageFloatingSetting* FindPageSetting(EViewPageType Type);
