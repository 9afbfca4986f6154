#pragma once

#include "Platform/Core/Reflection.h"

// The content panels of the user centre.
enum class ECenterPanelType : std::int32_t {
    No = 0,
    Solution = 1,
    Material = 2,
    Image = 3,
    Line = 4,
    Template = 5,
    History = 98,
    Recycle = 99,
};
BOOST_DESCRIBE_ENUM(ECenterPanelType, No, Solution, Material, Image, Line, Template, History, Recycle)
