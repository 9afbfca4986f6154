#pragma once

#include "Platform/Core/Reflection.h"

// Each kind is one bit, so that a mask names a set of kinds. Home is the shell built from the plan, Web geometry that
// the script hands over, and Line a moulding swept along a path.
enum class EElementActorType : std::uint32_t {
    No = 0,
    Sketch = 1,
    Light = 2,
    Placeholder = 4,
    Home = 8,
    Web = 16,
    Library = 32,
    ImportMesh = 64,
    Template = 128,
    Line = 256,
};
BOOST_DESCRIBE_ENUM(EElementActorType, No, Sketch, Light, Placeholder, Home, Web, Library, ImportMesh, Template, Line)

enum class EElementLightType : std::int32_t { Point, Rect, Spot };
BOOST_DESCRIBE_ENUM(EElementLightType, Point, Rect, Spot)

enum class EElementSketchType : std::int32_t { No, Box, Sphere, Cylinder };
BOOST_DESCRIBE_ENUM(EElementSketchType, No, Box, Sphere, Cylinder)

// An anchor in the scene that is shown only by its sign.
enum class EElementAssistType : std::int32_t { No, PanoramaChannel };
BOOST_DESCRIBE_ENUM(EElementAssistType, No, PanoramaChannel)

// What happened to the elements that are reported to the script.
enum class EElementSyncType : std::int32_t { New, Delete, Transform, Property };
BOOST_DESCRIBE_ENUM(EElementSyncType, New, Delete, Transform, Property)
