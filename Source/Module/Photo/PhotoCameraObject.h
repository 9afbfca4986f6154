#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"

#include <memory>

class UTexture2D;

// A saved view, as the photo list shows it.
class UPhotoCameraObject : public UObject {
public:
    // The tile that adds a camera, which no view stands behind.
    bool bIsAddSign = false;
    // Outputs and panoramas are made from the selected ones.
    bool bSelected = false;
    QString Name;
    // Where the camera stands, and where it looks.
    FVector Target{0};
    FVector LookAtDir = Math::Forward;
    // Degrees, across the picture.
    float FOV = 37;
    // Null until the list has drawn it.
    std::shared_ptr<UTexture2D> Thumb;
};
