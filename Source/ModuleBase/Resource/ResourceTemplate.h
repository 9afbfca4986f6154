#pragma once

#include "ModuleBase/Resource/ResourceGeometry.h"
#include "ModuleBase/Resource/ResourceLibrary.h"

// One parameter of a template: a number in Value, or else a text in ValueStr.
struct FElementTemplateParam {
    QString Name;
    QString ParamKey;
    QString ValueStr;
    float Value = 0;
    bool bNumberValue = false;

    // Not described: the script never sees it.
    // The designer changed the value since it was last collected.
    bool bChanged = false;
};
BOOST_DESCRIBE_STRUCT(FElementTemplateParam, (), (Name, ParamKey, ValueStr, Value, bNumberValue))

// The content of a parametric template. Each mesh and each model becomes one component of its element.
struct FResourceTemplate {
    std::vector<FElementTemplateParam> ParamList;
    std::vector<FResourceGeometry> GeometryList;
    std::vector<FResourceLibrary> LibraryList;
};
BOOST_DESCRIBE_STRUCT(FResourceTemplate, (), (ParamList, GeometryList, LibraryList))
