#pragma once

#include "Platform/Core/Reflection.h"

// The kind of plan part that a canvas mesh shows.
enum class EGeoSecondType : std::uint8_t { Undefine, Point, Wall, Widget, Room };
BOOST_DESCRIBE_ENUM(EGeoSecondType, Undefine, Point, Wall, Widget, Room)
