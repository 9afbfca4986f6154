#pragma once

#include "Common/Param/ParamValue.h"
#include "Platform/Core/Json.h"

// The stored form of a parameter list: one object with a member for each parameter, named by its key.
namespace ParamValueUnit {

// Flags are the bare words True and False, which JsonUtil::Parse understands.
QString ParamListToJson(const ParamValueList& Params);

// Sets, fires OnValueApply of, and applies each parameter that Object names. Null sets nothing.
void ParamListFromJson(const Json* Object, const ParamValueList& Params);

} // namespace ParamValueUnit
