#pragma once

#include "Module/Home/HomePartTypes.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Text.h"

#include <map>
#include <memory>

class UMaterialInstanceDynamic;
class UMaterialInterface;

// How the plan looks: a drawing on light paper, with the interface's accent for what the user is working on.
class HomeAppearance {
public:
    using FStateMaterials = std::map<EHomePartStateType, std::shared_ptr<UMaterialInterface>>;

    HomeAppearance();

    // A copy of the type's fill, for one widget.
    std::shared_ptr<UMaterialInstanceDynamic> AssignWidgetMaterial(EHomeWidgetType Type) const;
    // With the width of the plan on the screen, in cm.
    void SetMPC_OrthoWidth(float Width);

    // The label of a room that has no name.
    FText NullAreaName;
    // The brush maps are for previews.
    FStateMaterials PointMaterialMap;
    FStateMaterials PointBrushMaterialMap;
    FStateMaterials WallMaterialMap;
    FStateMaterials WallBrushMaterialMap;
    FStateMaterials RoomMaterialMap;
    std::map<EHomeWidgetType, std::shared_ptr<UMaterialInterface>> WidgetMaterialMap;
    // The plain fill of a widget: it hides the wall beneath.
    std::shared_ptr<UMaterialInterface> WidgetMaterial;
    // Of a widget's lines.
    std::map<EHomePartStateType, FLinearColor> WidgetColorMap;

private:
    // The material that follows the zoom: points at rest fade as the plan shrinks.
    std::shared_ptr<UMaterialInstanceDynamic> MPC_BrushStyle;
};
