#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

// A light as the solution stores it. Lengths are in cm, angles in degrees, the temperature in kelvin.
struct FElementLightParam {
    int TSID = 0;
    FMatrix Matrix{0};
    float SourceRadius = 0;
    float SoftSourceRadius = 0;
    float SourceLength = 0;
    float SourceWidth = 0;
    float SourceHeight = 0;
    float BarnDoorAngle = 0;
    float BarnDoorLength = 0;
    float InnerConeAngle = 0;
    float OuterConeAngle = 0;
    float IndirectLightingIntensity = 0;
    float VolumetricScatteringIntensity = 0;
    float Intensity = 0;
    FLinearColor LightColor = Colors::White;
    float AttenuationRadius = 0;
    float Temperature = 0;
    float SpecularScale = 0;
    bool CastShadows = true;
};
BOOST_DESCRIBE_STRUCT(FElementLightParam, (),
                      (TSID, Matrix, SourceRadius, SoftSourceRadius, SourceLength, SourceWidth, SourceHeight,
                       BarnDoorAngle, BarnDoorLength, InnerConeAngle, OuterConeAngle, IndirectLightingIntensity,
                       VolumetricScatteringIntensity, Intensity, LightColor, AttenuationRadius, Temperature,
                       SpecularScale, CastShadows))
