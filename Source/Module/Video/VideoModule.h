#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"

// The video manager of a level, reached through UVideoModule::Get(). It holds no state of its own.
class UVideoModule : public ManagerComponent<UVideoModule> {};
