#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"

// The script's place among the managers. The script itself outlives the level, and belongs to TypeScriptHelper.
class UScriptModule : public ManagerComponent<UScriptModule> {};
