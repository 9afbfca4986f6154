#pragma once

#include "Platform/World/Engine.h"

// Registers the application's content with the platform and names the classes that the engine runs.
FProjectClasses RegisterProject();
