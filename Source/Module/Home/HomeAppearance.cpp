#include "Module/Home/HomeAppearance.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Strings.h"
#include "Platform/Scene/Material.h"
#include "Platform/UI/Style.h"

namespace {

// The winding of the plan's triangles varies, so they show from both sides.
std::shared_ptr<UMaterialInstanceDynamic> MakeFill(std::string_view ColorName)
{
    const FLinearColor Color = Style::Color(ColorName);
    return std::make_shared<UMaterialInstanceDynamic>(
        FMaterialModel{.Shading = EShadingModel::Unlit,
                       .Blend = Color.A < 1 ? EBlendMode::Translucent : EBlendMode::Opaque,
                       .BaseColor = Color,
                       .bTwoSided = true});
}

HomeAppearance::FStateMaterials MakeStates(std::string_view AtRest, std::string_view Hovered, std::string_view Selected)
{
    using enum EHomePartStateType;
    return {{Normal, MakeFill(AtRest)},
            {Hover, MakeFill(Hovered)},
            {Select, MakeFill(Selected)},
            {Error, MakeFill("PlanError")}};
}

} // namespace

HomeAppearance::HomeAppearance()
    : NullAreaName{"Home", "NullAreaName", "未命名"},
      PointMaterialMap(MakeStates("PlanPoint", "AccentHover", "Accent")),
      PointBrushMaterialMap(MakeStates("PlanSelect", "AccentHover", "Accent")),
      WallMaterialMap(MakeStates("PlanWall", "PlanWallHover", "PlanSelect")),
      WallBrushMaterialMap(MakeStates("PlanPreview", "PlanPreview", "PlanPreview")),
      RoomMaterialMap(MakeStates("PlanRoom", "PlanRoomHover", "PlanRoomSelect")),
      WidgetMaterial(MakeFill("PlanOpening")),
      MPC_BrushStyle(MakeFill("PlanPoint"))
{
    using enum EHomePartStateType;
    PointMaterialMap[Normal] = MPC_BrushStyle;
    WidgetColorMap = {{Normal, Style::Color("PlanInk")},
                      {Hover, Style::Color("Accent")},
                      {Select, Style::Color("PlanSelect")},
                      {Error, Style::Color("PlanError")}};

    using enum EHomeWidgetType;
    const auto Assign = [this](std::initializer_list<EHomeWidgetType> Types,
                               const std::shared_ptr<UMaterialInterface>& Fill) {
        for (const EHomeWidgetType Type : Types)
            WidgetMaterialMap[Type] = Fill;
    };
    Assign({Door, Hole, LHole, UHole}, WidgetMaterial);
    Assign({Window, LWindow, UWindow}, MakeFill("PlanGlass"));
    Assign({Table, LTable, UTable}, MakeFill("PlanCounter"));
    Assign({Beam}, MakeFill("PlanBeam"));
    Assign({Pillar}, MakeFill("PlanPillar"));
}

std::shared_ptr<UMaterialInstanceDynamic> HomeAppearance::AssignWidgetMaterial(EHomeWidgetType Type) const
{
    if (const auto* Fill = FindValue(WidgetMaterialMap, Type); Fill && *Fill)
        return UMaterialInstanceDynamic::Create(*Fill);
    Log(ELogLevel::Error, "no material for the widget", static_cast<int>(Type));
    return nullptr;
}

void HomeAppearance::SetMPC_OrthoWidth(float Width)
{
    // In cm: the widths at which the points begin to fade, and are gone.
    constexpr float Clear = 1500;
    constexpr float Gone = 6000;
    MPC_BrushStyle->SetScalarParameterValue("Opacity", 1 - glm::smoothstep(Clear, Gone, Width));
}
