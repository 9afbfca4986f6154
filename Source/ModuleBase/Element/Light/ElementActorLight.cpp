#include "ModuleBase/Element/Light/ElementActorLight.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Light/LightWires.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/Components/LightComponents.h"

namespace {

// In kelvin. A light of exactly this temperature shows its colour alone.
constexpr float NeutralTemperature = 6500;
// In degrees.
constexpr float WidestBarnDoorAngle = 88;

// Sets of light types.
constexpr int BitOf(EElementLightType Type)
{
    return 1 << static_cast<int>(Type);
}
constexpr int Point = BitOf(EElementLightType::Point);
constexpr int Rect = BitOf(EElementLightType::Rect);
constexpr int Spot = BitOf(EElementLightType::Spot);
constexpr int All = Point | Rect | Spot;

struct FNumberRow {
    const char* Key;
    const char* Label;
    float FElementLightParam::*Field;
    int Types;
    float Initial;
    float Min;
    float Max;
    int Digits = 1;
    float DisplayScale = 1;
    bool bListed = true;

    bool IsFor(EElementLightType Type) const { return (Types & BitOf(Type)) != 0; }
    // Whether the value goes to the lamp of one kind rather than to any lamp; the reach goes to any.
    bool IsOfOneKind() const { return Types != All && Field != &FElementLightParam::AttenuationRadius; }
};

using Record = FElementLightParam;
constexpr FNumberRow NumberRows[] = {
    {"Temperature", "色温", &Record::Temperature, All, NeutralTemperature, 1700, 12000, 0},
    {"Intensity", "强度", &Record::Intensity, All, 100, 0, 2000},
    {"IndirectLightingIntensity", "反弹", &Record::IndirectLightingIntensity, All, 1, 0, 6},
    {"SpecularScale", "高光", &Record::SpecularScale, All, 1, 0, 1, 1, 1, false},
    {"OuterConeAngle", "外角度", &Record::OuterConeAngle, Spot, 45, 0, 90, 0},
    {"InnerConeAngle", "内角度", &Record::InnerConeAngle, Spot, 0, 0, 90},
    {"SourceLength", "源长度", &Record::SourceLength, Point | Spot, 0, 0, 1000},
    {"SourceRadius", "源半径", &Record::SourceRadius, Point | Spot, 0, 0, 300},
    {"SoftSourceRadius", "软源半径", &Record::SoftSourceRadius, Point | Spot, 0, 0, 300},
    {"SourceWidth", "宽度", &Record::SourceWidth, Rect, 10, 0.1F, 500, 1, 10},
    {"SourceHeight", "长度", &Record::SourceHeight, Rect, 10, 0.1F, 500, 1, 10},
    {"BarnDoorAngle", "挡光板角度", &Record::BarnDoorAngle, Rect, 0, 0, 90},
    {"BarnDoorLength", "挡光板长度", &Record::BarnDoorLength, Rect, 0, 0, 10, 1, 10},
    {"AttenuationRadius", "衰减半径", &Record::AttenuationRadius, Rect | Spot, 30, 10, 1000},
};

template <class Param>
std::shared_ptr<Param> MakeParam(const QString& Key, const QString& Label, const typename Param::ValueType& Initial)
{
    static const FText Group{"ElementLight", "Group", "光源"};
    return std::make_shared<Param>(Group, FText{Group.Namespace, Key, Label}, Initial);
}

// Lengths are kept in centimetres, and those that a scale of 10 shows are shown in millimetres.
const FText* FindUnit(const FNumberRow& Row)
{
    const QString Key = Row.Key;
    if (Key == "Temperature")
        return &ParamSetting::Kelvin;
    if (Key.endsWith("Angle"))
        return &ParamSetting::Degrees;
    if (Key.startsWith("Source") || Key.endsWith("Length") || Key.endsWith("Radius"))
        return Row.DisplayScale == 10 ? &ParamSetting::Millimetres : &ParamSetting::Centimetres;
    return nullptr;
}

std::shared_ptr<FParamValueFloat> MakeNumberParam(const FNumberRow& Row)
{
    auto Param = MakeParam<FParamValueFloat>(Row.Key, Row.Label, Row.Initial);
    ParamSettingList Settings;
    if (Row.DisplayScale != 1)
        Settings.push_back(ParamSetting::Scale(Row.DisplayScale));
    Settings.push_back(ParamSetting::Limit(Row.Min, Row.Max, Row.Digits));
    if (const FText* Unit = FindUnit(Row))
        Settings.push_back(ParamSetting::Unit(*Unit));
    ParamSettingRegistry::Register(*Param, std::move(Settings));
    return Param;
}

void SetEmission(ULocalLightComponent& Light, const Record& Values)
{
    Light.SetCastShadows(Values.CastShadows);
    Light.SetLightColor(Values.LightColor);
    Light.SetTemperature(Values.Temperature);
    Light.SetUseTemperature(Values.Temperature != NeutralTemperature);
    Light.SetIntensity(Values.Intensity);
    Light.SetIndirectLightingIntensity(Values.IndirectLightingIntensity);
}

// A point light keeps the reach that its component starts with.
void SetShape(ULocalLightComponent& Light, const Record& Values)
{
    if (auto* PointLight = Cast<UPointLightComponent>(&Light)) {
        PointLight->SetSourceLength(Values.SourceLength);
        PointLight->SetSourceRadius(Values.SourceRadius);
        PointLight->SetSoftSourceRadius(Values.SoftSourceRadius);
    }
    if (auto* SpotLight = Cast<USpotLightComponent>(&Light)) {
        SpotLight->SetOuterConeAngle(Values.OuterConeAngle);
        SpotLight->SetInnerConeAngle(Values.InnerConeAngle);
        SpotLight->SetAttenuationRadius(Values.AttenuationRadius);
    }
    if (auto* RectLight = Cast<URectLightComponent>(&Light)) {
        RectLight->SetSourceWidth(Values.SourceWidth);
        RectLight->SetSourceHeight(Values.SourceHeight);
        RectLight->SetBarnDoorAngle(std::clamp(Values.BarnDoorAngle, 0.0F, WidestBarnDoorAngle));
        RectLight->SetBarnDoorLength(Values.BarnDoorLength);
        RectLight->SetAttenuationRadius(Values.AttenuationRadius);
    }
}

} // namespace

// The key "CasetShadow" is spelled as it is stored.
AElementActorLight::AElementActorLight()
    : CastShadowParam(MakeParam<FParamValueBool>("CasetShadow", "投射阴影", true)),
      LightColorParam(MakeParam<FParamValueColor>("LightColor", "颜色", Colors::White))
{
    const Delegate<void(const ParamValuePtr&)> OnApply(this, &AElementActorLight::ValueOnApply);
    CastShadowParam->OnValueApply = LightColorParam->OnValueApply = OnApply;
    for (const FNumberRow& Row : NumberRows)
        NumberParams.emplace_back(MakeNumberParam(Row))->OnValueApply = OnApply;
}

bool AElementActorLight::NativeInit(const FElementInitData& Init)
{
    const auto* Lamp = std::get_if<FLightInit>(&Init);
    if (!Lamp)
        return false;
    LightType = Lamp->SubType;
    Light = NewLightComponent();
    if (!Light || !AssistSignInit(*this, UElementModule::Get()->FindLightSign(LightType)))
        return false;
    if (Lamp->Data)
        InitFromLightParam(*Lamp->Data);
    ValueOnApply(nullptr);
    return true;
}

ULocalLightComponent* AElementActorLight::NewLightComponent()
{
    switch (LightType) {
    case EElementLightType::Point:
        return NewElementComponent<UPointLightComponent>();
    case EElementLightType::Rect:
        return NewElementComponent<URectLightComponent>();
    case EElementLightType::Spot:
        return NewElementComponent<USpotLightComponent>();
    }
    return nullptr;
}

void AElementActorLight::InitFromLightParam(const FElementLightParam& Stored)
{
    SetTSID(Stored.TSID);
    OfferLocationAndRotation(FTransform::FromMatrix(Stored.Matrix));
    const auto Take = [](auto& Param, const auto& Value) { Param.Value = Param.AppliedValue = Value; };
    Take(*CastShadowParam, Stored.CastShadows);
    Take(*LightColorParam, Stored.LightColor);
    for (std::size_t Index = 0; Index < NumberParams.size(); ++Index)
        if (const FNumberRow& Row = NumberRows[Index]; Row.IsFor(LightType) && std::isfinite(Stored.*Row.Field))
            Take(*NumberParams[Index], Stored.*Row.Field);
}

void AElementActorLight::GetLightParam(FElementLightParam& OutParam) const
{
    OutParam.Matrix = GetActorMatrix();
    OutParam.CastShadows = CastShadowParam->Value;
    OutParam.LightColor = LightColorParam->Value;
    for (std::size_t Index = 0; Index < NumberParams.size(); ++Index)
        OutParam.*NumberRows[Index].Field = NumberParams[Index]->Value;
}

ParamValueList AElementActorLight::GetParamValueList() const
{
    ParamValueList Params{LocationParam, RotateParam, CastShadowParam, LightColorParam};
    for (std::size_t Index = 0; Index < NumberParams.size(); ++Index)
        if (NumberRows[Index].bListed && NumberRows[Index].IsFor(LightType))
            Params.push_back(NumberParams[Index]);
    return Params;
}

std::shared_ptr<FParamValueFloat> AElementActorLight::FindNumberParam(const QString& Key) const
{
    for (const std::shared_ptr<FParamValueFloat>& Param : NumberParams)
        if (Param->GetKey() == Key)
            return Param;
    return nullptr;
}

bool AElementActorLight::HasLampFor(const FParamValueBase& Param) const
{
    if (!Light)
        return false;
    for (std::size_t Index = 0; Index < NumberParams.size(); ++Index)
        if (NumberParams[Index].get() == &Param)
            return !NumberRows[Index].IsOfOneKind() || NumberRows[Index].IsFor(LightType);
    return true;
}

void AElementActorLight::ValueOnApply(const ParamValuePtr& Param)
{
    if (Param && !HasLampFor(*Param))
        Log(ELogLevel::Warning, Param->GetKey(true));
    if (!Light)
        return;
    FElementLightParam Values;
    GetLightParam(Values);
    SetEmission(*Light, Values);
    SetShape(*Light, Values);
    UpdateHelperLines(*this);
}

void AElementActorLight::OnSelectChange()
{
    SetAssistSignSelected(bSelected);
    UpdateHelperLines(*this);
}

std::vector<FLine> AElementActorLight::DrawHelperLines() const
{
    return MakeLightWires(Light->GetLight());
}
