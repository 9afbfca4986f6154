#pragma once

#include "Platform/Core/Reflection.h"

// The surface that is being designed.
enum class EDesignType : std::uint8_t { No, Ceiling, Facade, Floor };
BOOST_DESCRIBE_ENUM(EDesignType, No, Ceiling, Facade, Floor)
