#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Reflection.h"

// One material of the solution.
struct FElementMaterialInfo {
    QString Name;
    QString Icon;
    FLinearColor Color = Colors::White;
    // Names its definition in the base material library.
    QString Ref;
    QString Type;
    QString Data;
    bool Default = false;
    bool Delete = false;
};
BOOST_DESCRIBE_STRUCT(FElementMaterialInfo, (), (Name, Icon, Color, Ref, Type, Data, Default, Delete))

// A texture that the script asks to have set on a material.
struct FElementMaterialTexture {
    QString Url;
    int WrapX = 0;
    int WrapY = 0;
};
BOOST_DESCRIBE_STRUCT(FElementMaterialTexture, (), (Url, WrapX, WrapY))
