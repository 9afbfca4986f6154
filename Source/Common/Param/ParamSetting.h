#pragma once

#include "Platform/Core/Text.h"

#include <memory>

enum class EParamSettingType : std::int32_t {
    DisplayScale,
    HintText,
    NumberLimit,
    SizeLabel,
    VectorLabel,
    OptionList,
    UnitText
};

// One thing that an editor should know to present a parameter.
struct FParamSettingBase {
    explicit FParamSettingBase(EParamSettingType InType) : Type(InType) {}
    virtual ~FParamSettingBase() = default;

    // Null unless the setting is of that kind.
    template <class Setting>
    const Setting* As() const
    {
        return dynamic_cast<const Setting*>(this);
    }

    const EParamSettingType Type;
};

template <EParamSettingType Kind>
struct ParamSettingOfKind : FParamSettingBase {
    ParamSettingOfKind() : FParamSettingBase(Kind) {}
};

struct FParamSettingScale : ParamSettingOfKind<EParamSettingType::DisplayScale> {
    // From the stored value to the shown one: 10 shows centimetres as millimetres.
    float Scale = 1;
};

struct FParamSettingHint : ParamSettingOfKind<EParamSettingType::HintText> {
    FText HintText;
};

// The bounds are in the parameter's own unit; Digits is the number of fractional digits shown.
struct FParamSettingLimit : ParamSettingOfKind<EParamSettingType::NumberLimit> {
    bool bHasMin = false;
    bool bHasMax = false;
    float MinValue = 0;
    float MaxValue = 0;
    int Digits = 0;
};

struct FParamSettingSizeLabel : ParamSettingOfKind<EParamSettingType::SizeLabel> {
    FText LabelX;
    FText LabelY;
};

struct FParamSettingVectorLabel : ParamSettingOfKind<EParamSettingType::VectorLabel> {
    FText LabelX;
    FText LabelY;
    FText LabelZ;
};

// The parameter's value is the index of the chosen option.
struct FParamSettingOptions : ParamSettingOfKind<EParamSettingType::OptionList> {
    std::vector<FText> Options;
};

// The unit of the shown number, written after it in the box: "mm" for a length that a scale of 10 shows in millimetres.
struct FParamSettingUnit : ParamSettingOfKind<EParamSettingType::UnitText> {
    FText Unit;
};

using ParamSettingPtr = std::shared_ptr<const FParamSettingBase>;
// Editors read a list in order, so a scale goes before the limits that it scales.
using ParamSettingList = std::vector<ParamSettingPtr>;

// For writing a list: {ParamSetting::Scale(10), ParamSetting::Limit(8, 12, 0)}.
namespace ParamSetting {

ParamSettingPtr Scale(float Factor);
ParamSettingPtr Hint(FText Text);
ParamSettingPtr Limit(std::optional<float> Min, std::optional<float> Max, int Digits);
ParamSettingPtr SizeLabel(FText X, FText Y);
ParamSettingPtr VectorLabel(FText X, FText Y, FText Z);
ParamSettingPtr Options(std::vector<FText> Choices);
ParamSettingPtr Unit(FText Text);

// The units that the boxes show.
inline const FText Millimetres{"ParamUnit", "Millimetre", "mm"};
inline const FText Centimetres{"ParamUnit", "Centimetre", "cm"};
inline const FText Degrees{"ParamUnit", "Degree", "°"};
inline const FText Kelvin{"ParamUnit", "Kelvin", "K"};
inline const FText Percent{"ParamUnit", "Percent", "%"};

} // namespace ParamSetting
