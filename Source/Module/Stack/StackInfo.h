#pragma once

#include "Platform/Core/Reflection.h"

enum class ESubCommandQueuen : std::uint8_t { Begin, Completed };
BOOST_DESCRIBE_ENUM(ESubCommandQueuen, Begin, Completed)

// One entry of the edit history: the start or the end of an edit with a name such as "new-wall".
struct FStackInfo {
    ESubCommandQueuen State = ESubCommandQueuen::Begin;
    QString Name;
};
BOOST_DESCRIBE_STRUCT(FStackInfo, (), ())
