#pragma once

#include "Platform/Core/Transform.h"

// The script also finds these as methods of the transforms and matrices that it is given.
class UTypeScriptExtensionMethods {
public:
    static FMatrix CreateMatrixWithScale(const FTransform& InTransform) { return InTransform.ToMatrix(); }
    static FTransform CreateTransform(const FMatrix& InMatrix) { return FTransform::FromMatrix(InMatrix); }
};
