#pragma once

#include "Platform/Scene/Lights.h"
#include "Platform/Scene/LineBatch.h"

// A wire drawing of a lamp's reach and of its source, around the origin and facing X.
std::vector<FLine> MakeLightWires(const FLocalLight& Light);
