#pragma once

#include "Platform/Core/Reflection.h"
#include "Platform/Core/Transform.h"
#include "Plugins/PanoramicCaptureExtend/CaptureTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

// How far the capture of one viewpoint has come; each state has a text and a share of the whole.
enum class ECubeMapGenerationState : std::uint8_t {
    Initilize,
    CapturingFaces,
    CapturingCompareFaces,
    GeneratingShpere,
    CapturingCompareFacesY,
    GeneratingShpereY,
    CapturingCompareFacesYV,
    GeneratingShpereYV,
    Blending,
    Finishlly
};

// A hot spot inside a viewpoint that leads to another viewpoint.
struct FTipPoint {
    int relateId = 0;
    FVector location{0};

    bool operator==(const FTipPoint&) const = default;
};
BOOST_DESCRIBE_STRUCT(FTipPoint, (), (relateId, location))

// One viewpoint of a panorama, called a cut.
struct FCubeMapCutInfo {
    int id = 0;
    QString name;
    FVector location{0};
    FRotator rotation;
    std::vector<FTipPoint> tipPoints;
};
BOOST_DESCRIBE_STRUCT(FCubeMapCutInfo, (), (id, name, location, rotation, tipPoints))

// A panorama made of cuts, as the gallery file describes it. The field names are the file's keys.
struct FPanoramaGallery {
    QString panid = "0";
    QString name = QStringLiteral("我的全景图");
    QString comments;
    QString version = "v1";
    std::vector<FCubeMapCutInfo> childen;
};
BOOST_DESCRIBE_STRUCT(FPanoramaGallery, (), (panid, name, comments, version, childen))

// One face to capture: its file name, and where it looks relative to the cut.
struct FCubeFaceInfo {
    QString Name;
    ECubeFaceEx CubeFace = ECubeFaceEx::CubeFace_MAX;
    FRotator Rotator;
};
