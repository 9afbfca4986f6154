#pragma once

#include "Plugins/PanoramicCaptureExtend/PanoramaTypes.h"

#include <opencv2/core.hpp>

#include <map>

// Images of a panorama are 8-bit B, G, R, A matrices.
using FFaceImages = std::map<ECubeFaceEx, cv::Mat>;

namespace CubeToEquirect {

// Fills Output, of 2c rows by 4c columns for faces of c, with the faces seen from the cube's centre: column a looks
// along the yaw 360 a / 4c - 90 of the cube's frame and row i along the pitch 90 - 180 i / 2c. Adds onto what Output
// holds. With bSkipPoles the top and bottom faces' regions are left alone. Works in bands of rows, so that the maps
// of a large picture need not fit in memory at once. False when OpenCV refused.
bool Convert(cv::Mat& Output, const FFaceImages& Faces, bool bSkipPoles);

} // namespace CubeToEquirect
