#pragma once

#include "Platform/Core/Reflection.h"

// The state of a model that the designer imported. NoUse is known but not loaded yet.
enum class ECustomStatusType : std::int32_t { No, NoUse, Loading, NoFile, Fail, OK };
BOOST_DESCRIBE_ENUM(ECustomStatusType, No, NoUse, Loading, NoFile, Fail, OK)

// NoMax is the number of kinds.
enum class ECustomType : std::int32_t { No, Import, NoMax };
BOOST_DESCRIBE_ENUM(ECustomType, No, Import, NoMax)
