#include "ModuleBase/Setting/SettingModule.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Common/Param/ParamValueUnit.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Console.h"

namespace {

const FText ShowGroup{"Setting", "Show", "显示"};
const FText WorkGroup{"Setting", "Work", "用户中心插入操作"};

template <class Param>
std::shared_ptr<Param> MakeParam(const FText& Group, const char* Key, const char* Name,
                                 typename Param::ValueType Default)
{
    return std::make_shared<Param>(Group, FText{"Setting", Key, Name}, Default);
}

} // namespace

USettingModule::USettingModule()
    : SyncScreen(MakeParam<FParamValueBool>(ShowGroup, "SyncScreen", "垂直同步", true)),
      ShowFPS(MakeParam<FParamValueBool>(ShowGroup, "ShowFPS", "显示帧率", true)),
      LockFPS(MakeParam<FParamValueFloat>(ShowGroup, "LockFPS", "锁定帧率", 60)),
      PutTemplateAndClose(MakeParam<FParamValueBool>(WorkGroup, "PutTemplateAndClose", "插入并关闭页面", true)),
      PutTemplateOverAndShow(MakeParam<FParamValueBool>(WorkGroup, "PutTemplateOverAndShow", "完成并显示页面", true)),
      PutLineCount(MakeParam<FParamValueFloat>(WorkGroup, "PutLineCount", "线条默认段数", 2)),
      PutLineLength(MakeParam<FParamValueFloat>(WorkGroup, "PutLineLength", "线条默认长度", 100))
{
    TakeAppliedCopies();
}

void USettingModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    constexpr float MillimetresPerCm = 10;
    ParamSettingRegistry::Register(*LockFPS, {ParamSetting::Limit(10, 120, 0)});
    ParamSettingRegistry::Register(*PutLineCount, {ParamSetting::Limit(1, 99, 0)});
    ParamSettingRegistry::Register(*PutLineLength,
                                   {ParamSetting::Scale(MillimetresPerCm), ParamSetting::Limit(1, std::nullopt, 0),
                                    ParamSetting::Unit(ParamSetting::Millimetres)});
}

ParamValueList USettingModule::GetSoftwareParamList() const
{
    return {SyncScreen, ShowFPS, LockFPS, PutTemplateAndClose, PutTemplateOverAndShow, PutLineCount, PutLineLength};
}

void USettingModule::TakeAppliedCopies()
{
    bSyncScreen = SyncScreen->Value;
    bShowFPS = ShowFPS->Value;
    LockFPSValue = LockFPS->Value;
    bPutTemplateAndClose = PutTemplateAndClose->Value;
    bPutTemplateOverAndShow = PutTemplateOverAndShow->Value;
    PutLineCountValue = Math::RoundToInt(PutLineCount->Value);
    PutLineLengthValue = Math::RoundToInt(PutLineLength->Value);
    for (const ParamValuePtr& Param : GetSoftwareParamList())
        Param->Apply();
}

void USettingModule::ApplySoftwareParam()
{
    TakeAppliedCopies();
    Console::Execute(bSyncScreen ? "r.VSync 1" : "r.VSync 0");
    Console::Execute("t.MaxFPS " + Strings::SanitizeFloat(LockFPSValue));
    OnSoftwareApply.Broadcast();
    UserConfigChange();
}

void USettingModule::LoadSoftwareParam()
{
    SyncScreen->SetValue(bSyncScreen);
    ShowFPS->SetValue(bShowFPS);
    LockFPS->SetValue(LockFPSValue);
    PutTemplateAndClose->SetValue(bPutTemplateAndClose);
    PutTemplateOverAndShow->SetValue(bPutTemplateOverAndShow);
    PutLineCount->SetValue(static_cast<float>(PutLineCountValue));
    PutLineLength->SetValue(static_cast<float>(PutLineLengthValue));
    for (const ParamValuePtr& Param : GetSoftwareParamList())
        Param->Apply();
}

QString USettingModule::SoftwareToJson() const
{
    // An edit that the user has not confirmed is not stored.
    ParamValueList Confirmed;
    for (const ParamValuePtr& Param : GetSoftwareParamList())
        Confirmed.emplace_back(Param->Clone(true))->Revert();
    return ParamValueUnit::ParamListToJson(Confirmed);
}

std::optional<QString> USettingModule::RenderToJson() const
{
    const std::optional<ParamValueList> Params = OnGetRenderParamList.ExecuteIfBound();
    return Params ? std::optional(ParamValueUnit::ParamListToJson(*Params)) : std::nullopt;
}

void USettingModule::ApplyRenderSection(const Json* Section) const
{
    ParamValueUnit::ParamListFromJson(Section, OnGetRenderParamList.ExecuteIfBound().value_or(ParamValueList()));
    OnNoticeRenderParamList.ExecuteIfBound();
}

void USettingModule::ApplyKeyboard(const FInputKeyChordMap& Bindings)
{
    FInputKeyChordMap Copies;
    for (const auto& [Action, Chord] : Bindings)
        Copies[Action] = Chord ? std::make_shared<FInputKeyChord>(*Chord) : nullptr;
    KeyChordMap = std::move(Copies);
    if (IInputMapApply* Input = UInputModule::Get())
        Input->IC_ApplyInputMap(KeyChordMap);
    UserConfigChange();
}

std::shared_ptr<FSettingCustom> USettingModule::GetCustom()
{
    if (!CustomSetting)
        return GetErrorLogCustom();
    UserConfigChange();
    return CustomSetting;
}

std::shared_ptr<FSettingCustom> USettingModule::GetErrorLogCustom()
{
    Log(ELogLevel::Error, "no custom settings for the error log");
    return std::make_shared<FSettingCustom>();
}
