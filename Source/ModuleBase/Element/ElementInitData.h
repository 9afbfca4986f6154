#pragma once

#include "ModuleBase/Element/ElementLightParam.h"
#include "ModuleBase/Element/ElementTypes.h"
#include "ModuleBase/Resource/ResourceTemplate.h"

#include <memory>
#include <optional>
#include <variant>

struct FSketchInit {
    EElementSketchType SubType = EElementSketchType::No;
};

// Without a record the light takes its default values.
struct FLightInit {
    EElementLightType SubType = EElementLightType::Point;
    std::optional<FElementLightParam> Data;
};

// For a Home or a Web element.
struct FGeometryInit {
    std::shared_ptr<const FResourceGeometry> Data;
};

struct FLibraryInit {
    FResourceLibrary Data;
};

struct FImportMeshInit {
    QString ID;
};

// With the id of a module its content is fetched from the server, and Data is not read.
struct FTemplateInit {
    QString ID;
    std::shared_ptr<const FResourceTemplate> Data;
};

// With the id of a moulding its profile is fetched from the server, and the rest is not read.
struct FLineInit {
    QString ID;
    std::vector<FResourceCurve> Curves;
    std::shared_ptr<const FResourceGeometry> Data;
};

// What a new element is made from. An element refuses the record of another kind.
using FElementInitData =
    std::variant<FSketchInit, FLightInit, FGeometryInit, FLibraryInit, FImportMeshInit, FTemplateInit, FLineInit>;
