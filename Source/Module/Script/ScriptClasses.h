#pragma once

#include "Platform/Script/ScriptClass.h"

// Everything that the script can reach. After a change, build the target ScriptApi and commit what it writes.
ScriptClassList ListScriptClasses();
