#pragma once

#include "Platform/Core/Reflection.h"

// Orbiting a pivot, flying, walking, and walking with the camera behind.
enum class ECharacterRoamType { Bird, Fly, First, Third };
BOOST_DESCRIBE_ENUM(ECharacterRoamType, Bird, Fly, First, Third)
