#include "Common/Param/ParamSetting.h"

namespace ParamSetting {

ParamSettingPtr Scale(float Factor)
{
    const auto Setting = std::make_shared<FParamSettingScale>();
    Setting->Scale = Factor;
    return Setting;
}

ParamSettingPtr Hint(FText Text)
{
    const auto Setting = std::make_shared<FParamSettingHint>();
    Setting->HintText = std::move(Text);
    return Setting;
}

ParamSettingPtr Limit(std::optional<float> Min, std::optional<float> Max, int Digits)
{
    const auto Setting = std::make_shared<FParamSettingLimit>();
    Setting->bHasMin = Min.has_value();
    Setting->bHasMax = Max.has_value();
    Setting->MinValue = Min.value_or(0);
    Setting->MaxValue = Max.value_or(0);
    Setting->Digits = Digits;
    return Setting;
}

ParamSettingPtr SizeLabel(FText X, FText Y)
{
    const auto Setting = std::make_shared<FParamSettingSizeLabel>();
    Setting->LabelX = std::move(X);
    Setting->LabelY = std::move(Y);
    return Setting;
}

ParamSettingPtr VectorLabel(FText X, FText Y, FText Z)
{
    const auto Setting = std::make_shared<FParamSettingVectorLabel>();
    Setting->LabelX = std::move(X);
    Setting->LabelY = std::move(Y);
    Setting->LabelZ = std::move(Z);
    return Setting;
}

ParamSettingPtr Options(std::vector<FText> Choices)
{
    const auto Setting = std::make_shared<FParamSettingOptions>();
    Setting->Options = std::move(Choices);
    return Setting;
}

ParamSettingPtr Unit(FText Text)
{
    const auto Setting = std::make_shared<FParamSettingUnit>();
    Setting->Unit = std::move(Text);
    return Setting;
}

} // namespace ParamSetting
