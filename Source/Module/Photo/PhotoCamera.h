#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

// A saved view.
struct FPhotoCamera {
    // Its place in the list of saved views.
    int Index = 0;
    // An update with this flag removes the view at Index.
    bool bDelete = false;
    QString Name;
    // Where the camera stands.
    FVector Target{0};
    FVector LookAtDir = Math::Forward;
    // Degrees.
    float FOV = 0;
};
BOOST_DESCRIBE_STRUCT(FPhotoCamera, (), (Index, bDelete, Name, Target, LookAtDir, FOV))
