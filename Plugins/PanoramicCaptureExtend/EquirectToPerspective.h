#pragma once

#include <opencv2/core.hpp>

// Renders a pinhole view out of an equirectangular picture. The grid of rays depends only on the view's size and
// field of view, so it is built by Setup and kept for every projection of that size.
class FEquirectToPerspective {
public:
    int OutputRows = 0;
    int OutputColumns = 0;
    int InputRows = 0;
    int InputColumns = 0;
    // Across the columns, in degrees.
    float Fov = 90;
    // Degrees; a positive yaw turns right and a positive pitch up.
    float Yaw = 0;
    float Pitch = 0;

    void Setup();
    // Into View, of the output size and Source's type.
    void Project(const cv::Mat& Source, cv::Mat& View) const;
    // Takes the input size from Source, sets up when the view's size or field of view changed, and projects.
    void Project(const cv::Mat& Source, cv::Mat& View, float InFov, float InYaw, float InPitch, int Rows, int Columns);

private:
    // The rays on a sphere of radius Radius, three rows of one point a column, in the order of the pixels.
    cv::Mat Grid;
    int GridRows = 0;
    int GridColumns = 0;
    float GridFov = 0;
};
