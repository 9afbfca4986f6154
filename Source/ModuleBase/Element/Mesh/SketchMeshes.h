#pragma once

#include "ModuleBase/Element/ElementTypes.h"

#include <map>
#include <memory>

class UStaticMesh;

// Each is a metre across and stands on its origin, so that it rests on the surface where it is placed.
std::map<EElementSketchType, std::shared_ptr<UStaticMesh>> MakeSketchMeshes();
