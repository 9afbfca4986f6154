#pragma once

#include "Platform/Core/Reflection.h"

enum class ELibraryDirType : std::int32_t { No, Model, Material, Favorite, Private };
BOOST_DESCRIBE_ENUM(ELibraryDirType, No, Model, Material, Favorite, Private)

enum class ELibrarySortType : std::int32_t { None, New, Hot };
BOOST_DESCRIBE_ENUM(ELibrarySortType, None, New, Hot)
