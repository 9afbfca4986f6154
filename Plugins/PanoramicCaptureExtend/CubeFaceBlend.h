#pragma once

#include "Plugins/PanoramicCaptureExtend/CubeToEquirect.h"
#include "Plugins/PanoramicCaptureExtend/EquirectToPerspective.h"

#include <array>
#include <vector>

// Feathers the seams of the six faces of a cube with views cut out of the three compare passes, whose faces lie
// across those seams. After the three steps every edge of every face has been feathered once.
namespace CubeFaceBlend {

// Everything a blend step reads: the faces are changed in place.
struct FBlendInput {
    FFaceImages& Faces;
    const std::array<cv::Mat, 3>& Passes;
    const std::vector<FCubeFaceInfo>& FaceInfos;
    // Degrees; the whole number of degrees is taken.
    float Fov = 95;
};

// The side of the square that is drawn for a face of Side pixels, so that its central Side pixels cover 90 degrees.
int CaptureSize(int Side, float Fov);

// The view of pass Pass towards the face of FaceRotator, of the faces' size. False when OpenCV refused.
bool ExtractPerspective(FEquirectToPerspective& Projector, const FBlendInput& Input, float Yaw, float Pitch,
                        cv::Mat& View, int Pass);

// The pixels of Source over the left and right quarter of Target, fading into Target's own towards the middle; a
// Source pixel that is all zero leaves the target as it is.
void BlendSeamHorizontal(cv::Mat& Target, const cv::Mat& Source);
// The same over the top and bottom eighth, without the test for empty pixels.
void BlendSeamVertical(cv::Mat& Target, const cv::Mat& Source);

// The three steps, in order, and every alpha set to 255. False when OpenCV refused; the faces may be half done.
bool BlendAll(FEquirectToPerspective& Projector, const FBlendInput& Input);

} // namespace CubeFaceBlend
