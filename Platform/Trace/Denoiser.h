#pragma once

#include "Platform/Core/Math.h"

#include <QSize>

#include <atomic>
#include <vector>

// What the first surface behind each pixel is like, so that smoothing stays within one surface.
struct FDenoiseGuides {
    QSize Size;
    std::vector<FVector3f> Albedo;
    // The mean of the normals that the pixel's paths met: shorter than 1 where they differ, as on the edge where a
    // wall meets the ceiling, and such a pixel is smoothed with the surfaces on either side.
    std::vector<FVector3f> Normal;
    std::vector<FVector3f> Position;
    // The width of the pixel at its surface; 0 where the pixel shows no surface, which is left as it is.
    std::vector<float> PixelWidth;
    // How open the surface is around the pixel, 0 to 1: the share of its bounces that travel far before they meet
    // anything. Low at the foot of a chair leg or in a narrow gap, whose bounced light is darker than the open floor
    // beside it. Empty where it is not known.
    std::vector<float> Openness;
};

struct FDenoiseSettings {
    // How far apart, in standard deviations of the noise, two pixels may be and still be averaged.
    float LightTolerance = 4;
    // Rounds of smoothing, each twice as wide as the last.
    int Rounds = 5;
    // How far apart two pixels' openness may be and still be averaged; 0 leaves openness out.
    float OpennessTolerance = 0;
};

// Smooths the noise of a traced picture. The light is divided by the albedo, so that textures stay sharp, and then
// averaged over growing neighbourhoods with weights that fall off across edges of shape and depth and where the
// difference is more than the noise explains. Variance is that of the luminance of each pixel's mean. Stops early,
// leaving the picture as it was, when Cancel is set.
void Denoise(const FDenoiseGuides& Guides, std::vector<FVector3f>& Color, std::vector<float> Variance,
             const FDenoiseSettings& Settings = {}, const std::atomic<bool>* Cancel = nullptr);
