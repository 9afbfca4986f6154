#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Reflection.h"

// The sky, sun and exposure that are saved with a solution.
struct FEnvironmentSolutionParamList {
    bool EnableSky = false;
    FLinearColor SkyColor = Colors::White;
    float SkyIntensity = 0;
    float SkyBounce = 0;
    bool EnableSun = false;
    bool SunShadow = false;
    float SunIntensity = 0;
    float SunBounce = 0;
    FLinearColor SunColor = Colors::White;
    float SunTemperature = 0;
    float SunPitch = 0;
    float SunYaw = 0;
    bool EnableExposure = false;
    bool AutoExposure = false;
    float ExposureCompensation = 0;
};
BOOST_DESCRIBE_STRUCT(FEnvironmentSolutionParamList, (),
                      (EnableSky, SkyColor, SkyIntensity, SkyBounce, EnableSun, SunShadow, SunIntensity, SunBounce,
                       SunColor, SunTemperature, SunPitch, SunYaw, EnableExposure, AutoExposure, ExposureCompensation))

// The render quality, which belongs to the user and not to the solution.
struct FEnvironmentRenderParamList {
    float RenderLightQuality = 0;
    float Percentage = 0;
    float Sharpen = 0;
    bool LowRender = false;
};
BOOST_DESCRIBE_STRUCT(FEnvironmentRenderParamList, (), (RenderLightQuality, Percentage, Sharpen, LowRender))
