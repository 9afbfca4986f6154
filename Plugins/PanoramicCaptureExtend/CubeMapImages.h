#pragma once

#include "Plugins/PanoramicCaptureExtend/CubeToEquirect.h"

#include <array>

// The pictures of one cut while it is made: the six faces of the first pass, the four of the compare pass under way,
// and the sphere of each compare pass. Shared with the work that runs off the game thread.
struct FCubeMapImages {
    FFaceImages Faces;
    FFaceImages CompareFaces;
    std::array<cv::Mat, 3> Passes;
};
