#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

#include <QString>

// Writes, as JSON, what another renderer needs to draw the same picture of a scene of meshes that are boxes: each
// box's corners in its own space, its placement and its material; the camera; and the sun, the sky and the ground as
// the path tracer lights the scene with the given factor on daylight. Lengths are centimetres, and light is radiance
// as the tracer has it. Tools/Bench/first_room_in_blender.py reads it.
bool WriteSceneForComparison(const QString& Path, const FScene& Scene, const FSceneView& View, float DaylightScale);
