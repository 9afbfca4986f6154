#pragma once

#include "Platform/Core/Reflection.h"
#include "Platform/Core/Transform.h"

#include <vector>

// A pose of the camera on the path of a film.
struct FVideoKey {
    FVector Location{0};
    FRotator Rotation;
};
BOOST_DESCRIBE_STRUCT(FVideoKey, (), (Location, Rotation))

// The path of a solution's film, as the solution keeps it: its poses, and the seconds from each to the next.
struct FVideoPath {
    std::vector<FVideoKey> Keys;
    float SegmentSeconds = 2;
};
BOOST_DESCRIBE_STRUCT(FVideoPath, (), (Keys, SegmentSeconds))
