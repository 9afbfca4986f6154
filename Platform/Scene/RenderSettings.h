#pragma once

// How a scene is turned into a picture.
struct FRenderSettings {
    // Brings the picture's mean brightness to that of a well lit room.
    bool bAutoExposure = false;
    // In stops.
    float ExposureBias = 0;

    // 1 to 10: how many rays find the bounced light.
    float LightQuality = 5;
    // 25 to 200: the resolution at which the scene is shaded.
    float ScreenPercentage = 100;
    // 0 to 10.
    float Sharpen = 2;
    bool bAntiAliasing = true;

    // Off shows every surface in its base colour, without light, sky or ground.
    bool bLit = true;
    // 0 to 1: the strength of the sketch look's ink lines along edges and creases.
    float SketchWeight = 0;

    bool operator==(const FRenderSettings&) const = default;
};
