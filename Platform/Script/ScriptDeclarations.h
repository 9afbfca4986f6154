#pragma once

#include "Platform/Script/ScriptClass.h"

// The TypeScript module that declares these classes, and every record and enum that their members mention.
QString WriteScriptDeclarations(const ScriptClassList& Classes);
