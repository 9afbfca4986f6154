#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneView.h"

// A living room (X 0 to 600, Y 0 to 450, 280 high) with windows towards +X and +Y, and a bedroom behind its -X wall:
// about 100,000 triangles and eight lamps. The ceiling faces down only, so a camera above looks in.
namespace FurnishedFlat {

FScene Build();

// From the living room's door towards its windows.
FSceneView InsideView(QSize Size);
// Down on the whole flat, from a compass direction in degrees.
FSceneView OrbitView(QSize Size, double Yaw);

} // namespace FurnishedFlat
