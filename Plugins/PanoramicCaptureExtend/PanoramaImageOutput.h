#pragma once

#include "Plugins/PanoramicCaptureExtend/PanoramaTypes.h"

#include <QString>

struct FCubeMapImages;

// The files of one finished cut in its folder: "cover.webp", the camera's forward view at 256 by 256, and either the
// six faces under their names or, for a gallery of version "v2" (in any case), the whole sphere as "sphere.webp".
namespace PanoramaImageOutput {

// The name of a face's file, without its extension.
QString FaceName(ECubeFaceEx Face);
bool IsSphereVersion(const QString& Version);
// Each file replaces the one of its name at once. A file that cannot be made is logged and removed, so that no old
// picture is taken for it; the others are still written. False when any file is missing.
bool Write(const FCubeMapImages& Images, const QString& Folder, const QString& Version);

} // namespace PanoramaImageOutput
