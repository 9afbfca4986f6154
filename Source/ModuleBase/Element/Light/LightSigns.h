#pragma once

#include "ModuleBase/Element/ElementSignIconSetting.h"

#include <vector>

// One sign for each kind of light: a round badge that is dark, and takes the accent colour when it is selected.
std::vector<FElementSignIconSetting> MakeLightSigns();
