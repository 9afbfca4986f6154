#pragma once

#include "Platform/Core/Reflection.h"

enum class EHomePartType : std::int32_t { Point, Wall, Widget, Room };
BOOST_DESCRIBE_ENUM(EHomePartType, Point, Wall, Widget, Room)

enum class EHomePartStateType : std::int32_t { Normal, Hover, Select, Error };
BOOST_DESCRIBE_ENUM(EHomePartStateType, Normal, Hover, Select, Error)

// What is set into or beside walls. A Hole is an opening and a Table a counter; L and U forms go round corners.
enum class EHomeWidgetType : std::int32_t {
    Door,
    Hole,
    LHole,
    UHole,
    Window,
    LWindow,
    UWindow,
    Table,
    LTable,
    UTable,
    Beam,
    Pillar
};
BOOST_DESCRIBE_ENUM(EHomeWidgetType, Door, Hole, LHole, UHole, Window, LWindow, UWindow, Table, LTable, UTable, Beam,
                    Pillar)
