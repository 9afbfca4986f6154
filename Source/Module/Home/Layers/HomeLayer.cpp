#include "Module/Home/Layers/HomeLayer.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Script/TypeScriptChannelHome.h"

namespace {

constexpr float LeastHeight = 100;
constexpr float DefaultSlab = 10;
constexpr float ThinnestSlab = 8;
constexpr float ThickestSlab = 12;
// Stored in centimetres, shown in millimetres as the rest of the plan.
constexpr float MillimetresPerCentimetre = 10;

std::shared_ptr<FParamValueFloat> MakeParam(const QString& Key, const QString& Label, float Value)
{
    return std::make_shared<FParamValueFloat>(FText{"HomeLayer", "GroupNormal", "属性"}, FText{"HomeLayer", Key, Label},
                                              Value);
}

} // namespace

HomeLayer::HomeLayer(HomeLayerManager& InManager, int InLevel)
    : Height(MakeParam("Height", "层高", DefaultHeight)),
      BottomSize(MakeParam("BottomSize", "地板高度", DefaultSlab)),
      Level(InLevel),
      Manager(InManager)
{
    ParamSettingRegistry::Register(*Height, {ParamSetting::Scale(MillimetresPerCentimetre),
                                             ParamSetting::Limit(LeastHeight, std::nullopt, 0),
                                             ParamSetting::Unit(ParamSetting::Millimetres)});
    ParamSettingRegistry::Register(*BottomSize, {ParamSetting::Scale(MillimetresPerCentimetre),
                                                 ParamSetting::Limit(ThinnestSlab, ThickestSlab, 0),
                                                 ParamSetting::Unit(ParamSetting::Millimetres)});
    Height->OnValueApply.Bind(this, &HomeLayer::OnHeightApply);
}

void HomeLayer::SetHeight(float Value)
{
    Height->Value = AppliedHeight = Value;
    Manager.UpdateLayerOrder();
}

void HomeLayer::OnHeightApply(const ParamValuePtr& Changed)
{
    if (Changed != Height || Height->Value == AppliedHeight)
        return;
    Manager.UpdateLayerOrder();
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    if (Manager.EditContent && Channel) {
        const HomeLayer& Edited = *Manager.EditContent->Layer;
        Channel->OnUpdateLayerHeight.ExecuteIfBound(static_cast<float>(Edited.Level) * Gap + Edited.PrevBaseHeight,
                                                    Edited.GetGlobalHeight(), Edited.AppliedHeight,
                                                    Edited.Height->Value);
    }
    AppliedHeight = Height->Value;
}
