#pragma once

#include "Platform/Core/Math.h"

#include <QImage>
#include <QString>

// A sky of the environment: a panorama around the scene, seen from inside.
struct FStarterSky {
    QString Key;
    QString Name;
    std::uint32_t Zenith = 0;
    std::uint32_t Horizon = 0;
    std::uint32_t Ground = 0;
    std::uint32_t Sun = 0;
    // Degrees above the horizon, and the compass direction from +X towards +Y.
    float SunElevation = 40;
    float SunAzimuth = 0;
    // 0 for a clear sky, 1 for an overcast one.
    float Clouds = 0.3F;
};

namespace StarterSkies {

const std::vector<FStarterSky>& GetAll();

// Twice as wide as high: U runs round from -X through -Y, and V from the zenith down to the nadir, as the renderers
// read a panorama.
QImage Bake(const FStarterSky& Sky, int Width);

// "/Game/Sky/<Key>/M_Sky_<Key>", and its panorama and icon textures.
QString GetMaterialPath(const FStarterSky& Sky);
QString GetTexturePath(const FStarterSky& Sky);
QString GetIconPath(const FStarterSky& Sky);

} // namespace StarterSkies
