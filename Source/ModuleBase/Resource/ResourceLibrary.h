#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

#include <map>

// One placed library model.
struct FResourceLibrary {
    // The object's id in the script's document. A negative one leaves an element's id as it is.
    int ObjectID = 0;
    QString LoadPath;
    FMatrix Matrix{1};
    // Replaces the scale of Matrix.
    FVector LibraryScale{1};
    std::vector<QString> TagList;
    // From a slot of the model to the id of the material that replaces its own.
    std::map<int, int> OverrideMaterialMap;
};
BOOST_DESCRIBE_STRUCT(FResourceLibrary, (), (ObjectID, LoadPath, Matrix, LibraryScale, TagList, OverrideMaterialMap))
