#pragma once

#include <QString>

// A check of the panorama projection: renders the view of an equirectangular PNG in one direction into a PNG.
class UEquirectangularToPersperctive {
public:
    // From and to the files that the settings "PanoramaCheckSource" and "PanoramaCheckResult" name. The view is
    // square, its side the larger of height and width; theta is the yaw and phi the pitch, fov the field of view,
    // all in degrees.
    static void SphereToPerspective(int height, int width, float theta, float phi, float fov);
    // False when the source cannot be read or the result not written.
    static bool SphereToPerspective(const QString& Source, const QString& Result, int Height, int Width, float Theta,
                                    float Phi, float Fov);
};
