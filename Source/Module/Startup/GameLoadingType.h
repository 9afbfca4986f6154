#pragma once

#include "Platform/Core/Reflection.h"

enum class EGameLoadingType : std::uint8_t { Normal };
BOOST_DESCRIBE_ENUM(EGameLoadingType, Normal)
