#include "ModuleBase/Environment/EnvironmentModule.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "ModuleBase/Environment/EnvironmentContent.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Console.h"
#include "Platform/World/Engine.h"
#include "Platform/World/EnvironmentActors.h"
#include "Platform/World/GameViewportClient.h"
#include "Platform/World/World.h"

#include <cmath>

namespace {

template <class Param>
std::shared_ptr<Param> Make(const char* Group, const char* GroupText, const char* Key, const char* Name,
                            typename Param::ValueType Value)
{
    return std::make_shared<Param>(FText{"Environment", Group, GroupText}, FText{"Environment", Key, Name}, Value);
}

std::shared_ptr<FParamValueFloat> Render(const char* Key, const char* Name, float Value)
{
    return Make<FParamValueFloat>("Render", "渲染", Key, Name, Value);
}

// "%f" without the trailing zeros, down to one fractional digit: 100.0, 2.5.
QString CommandValue(double Value)
{
    QString Text = QString::asprintf("%f", Value);
    while (Text.endsWith('0') && !Text.endsWith(".0"))
        Text.chop(1);
    return Text;
}

// The first actor of the class with the tag.
template <class T>
T* FindTagged(const UWorld& World)
{
    for (T* Actor : World.GetActors<T>())
        if (Actor->ActorHasTag("Sky"))
            return Actor;
    return nullptr;
}

} // namespace

UEnvironmentModule::UEnvironmentModule()
    : LightQuality(Render("LightQuality", "光照质量", 5)),
      Percentage(Render("Percentage", "屏幕分辨率", 100)),
      Sharpen(Render("Sharpen", "锐化", 2)),
      LowRender(Make<FParamValueBool>("Render", "渲染", "LowRender", "草图模式", false)),
      EnableSkyTexture(Make<FParamValueBool>("SkyTexture", "天空盒", "EnableSkyTexture", "启用天空盒", true)),
      SkyTextureIndex(Make<FParamValueFloat>("SkyTexture", "天空盒", "SkyTextureIndex", "选择天空盒", 0)),
      EnableSky(Make<FParamValueBool>("Sky", "天光", "EnableSky", "启用天光", true)),
      SkyColor(Make<FParamValueColor>("Sky", "天光", "SkyColor", "颜色", Colors::White)),
      SkyIntensity(Make<FParamValueFloat>("Sky", "天光", "SkyIntensity", "强度", 1)),
      SkyBounce(Make<FParamValueFloat>("Sky", "天光", "SkyBounce", "反弹", 1)),
      EnableSun(Make<FParamValueBool>("Sun", "太阳光", "EnableSun", "启用太阳光", true)),
      SunShadow(Make<FParamValueBool>("Sun", "太阳光", "SunShadow", "阴影", true)),
      SunIntensity(Make<FParamValueFloat>("Sun", "太阳光", "SunIntensity", "强度", 50)),
      SunBounce(Make<FParamValueFloat>("Sun", "太阳光", "SunBounce", "反弹", 1)),
      SunColor(Make<FParamValueColor>("Sun", "太阳光", "SunColor", "颜色", Colors::White)),
      SunTemperature(Make<FParamValueFloat>("Sun", "太阳光", "SunTemperature", "色温", 6500)),
      SunPitch(Make<FParamValueFloat>("Sun", "太阳光", "SunPitch", "仰角", 41)),
      SunYaw(Make<FParamValueFloat>("Sun", "太阳光", "SunYaw", "旋转", 315)),
      EnableExposure(Make<FParamValueBool>("Exposure", "渲染", "EnableExposure", "启用曝光", true)),
      AutoExposure(Make<FParamValueBool>("Exposure", "渲染", "AutoExposure", "自动曝光", false)),
      ExposureCompensation(Make<FParamValueFloat>("Exposure", "渲染", "ExposureCompensation", "曝光补偿", 0))
{
    EnvironmentContent::SetDefaults(*this);
}

UEnvironmentModule::~UEnvironmentModule() = default;

void UEnvironmentModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    UInputModule::AddWorkNotice(this, 0);

    const UWorld& World = *GetWorld();
    MainPostProcess = FindTagged<APostProcessVolume>(World);
    if (!MainPostProcess)
        Log(ELogLevel::Error, "no MainPostProcess");
    SkyLight = FindTagged<ASkyLight>(World);
    if (!SkyLight)
        Log(ELogLevel::Error, "no SkyLight");
    DirectionalLight = FindTagged<ADirectionalLight>(World);
    if (!DirectionalLight)
        Log(ELogLevel::Error, "no DirectionalLight");

    const auto Bind = [this](const ParamValuePtr& Param, void (UEnvironmentModule::*Handler)(const ParamValuePtr&)) {
        Param->OnValueApply.Bind(this, Handler);
    };
    for (const ParamValuePtr& Param : GetRenderParamList())
        Bind(Param, &UEnvironmentModule::RenderValueOnApply);
    for (const ParamValuePtr& Param : ParamValueList{EnableSky, SkyColor, SkyIntensity, SkyBounce})
        Bind(Param, &UEnvironmentModule::SkyValueOnApply);
    for (const ParamValuePtr& Param :
         ParamValueList{EnableSun, SunShadow, SunIntensity, SunBounce, SunColor, SunTemperature, SunPitch, SunYaw})
        Bind(Param, &UEnvironmentModule::SunValueOnApply);
    for (const ParamValuePtr& Param : ParamValueList{EnableExposure, AutoExposure, ExposureCompensation})
        Bind(Param, &UEnvironmentModule::ExposureValueOnApply);
    // An editor commits what the designer changed; a solution that is opened applies its values without a commit.
    for (const ParamValuePtr& Param : GetSolutionParamList())
        Param->OnValueCommit.Bind(this, [this](const ParamValuePtr&) { OnSolutionValueEdit.ExecuteIfBound(); });

    const std::pair<ParamValuePtr, ParamSettingList> Ranges[] = {
        {LightQuality, {ParamSetting::Limit(1, 10, 1)}},
        {Percentage, {ParamSetting::Limit(25, 200, 0), ParamSetting::Unit(ParamSetting::Percent)}},
        {Sharpen, {ParamSetting::Limit(0, 10, 0)}},
        {SunTemperature, {ParamSetting::Limit(0, {}, 0), ParamSetting::Unit(ParamSetting::Kelvin)}},
        {SunPitch, {ParamSetting::Limit(0, 180, 2), ParamSetting::Unit(ParamSetting::Degrees)}},
        {SunYaw, {ParamSetting::Limit(0, 360, 0), ParamSetting::Unit(ParamSetting::Degrees)}},
        {ExposureCompensation, {ParamSetting::Unit(FText{"ParamUnit", "ExposureValue", "EV"})}},
    };
    for (const auto& [Param, Settings] : Ranges)
        ParamSettingRegistry::Register(*Param, Settings);
    for (const ParamValuePtr& Param : ParamValueList{EnableSkyTexture, EnableSky, EnableSun, EnableExposure})
        if (!ParamLinkageKeys::Contains(Param->GetKey(true)))
            ParamLinkageKeys::Add(*Param);

    UResourceModule::Get()->Load(EResourceKind::Asset, SkyMeshPath).Bind(this, &UEnvironmentModule::LoadSkyMesh);
    for (const QString& Command : InitCommandList)
        RunCommand(Command);
}

void UEnvironmentModule::EndPlay()
{
    ManagerComponent::EndPlay();
}

void UEnvironmentModule::GetSolutionParam(FEnvironmentSolutionParamList& Out) const
{
    Out.EnableSky = EnableSky->Value;
    Out.SkyColor = SkyColor->Value;
    Out.SkyIntensity = SkyIntensity->Value;
    Out.SkyBounce = SkyBounce->Value;
    Out.EnableSun = EnableSun->Value;
    Out.SunShadow = SunShadow->Value;
    Out.SunIntensity = SunIntensity->Value;
    Out.SunBounce = SunBounce->Value;
    Out.SunColor = SunColor->Value;
    Out.SunTemperature = SunTemperature->Value;
    Out.SunPitch = SunPitch->Value;
    Out.SunYaw = SunYaw->Value;
    Out.EnableExposure = EnableExposure->Value;
    Out.AutoExposure = AutoExposure->Value;
    Out.ExposureCompensation = ExposureCompensation->Value;
}

void UEnvironmentModule::SetSolutionParam(const FEnvironmentSolutionParamList& Values)
{
    float Yaw = Values.SunYaw;
    // One step only, as a solution stores it.
    if (Yaw < 0)
        Yaw += 360;
    else if (Yaw > 360)
        Yaw -= 360;
    EnableSky->SetValue(Values.EnableSky);
    SkyColor->SetValue(Values.SkyColor);
    SkyIntensity->SetValue(Values.SkyIntensity);
    SkyBounce->SetValue(Values.SkyBounce);
    EnableSun->SetValue(Values.EnableSun);
    SunShadow->SetValue(Values.SunShadow);
    SunIntensity->SetValue(Values.SunIntensity);
    SunBounce->SetValue(Values.SunBounce);
    SunColor->SetValue(Values.SunColor);
    SunTemperature->SetValue(Values.SunTemperature);
    SunPitch->SetValue(Values.SunPitch);
    SunYaw->SetValue(Yaw);
    EnableExposure->SetValue(Values.EnableExposure);
    AutoExposure->SetValue(Values.AutoExposure);
    ExposureCompensation->SetValue(Values.ExposureCompensation);
    for (const ParamValuePtr& Param : GetSolutionParamList())
        Param->Apply();

    const auto Fire = [](const ParamValueList& Params) {
        for (const ParamValuePtr& Param : Params)
            Param->FireValueApply();
    };
    Fire({EnableSky});
    if (EnableSky->Value)
        Fire({SkyColor, SkyIntensity, SkyBounce});
    Fire({EnableSun});
    if (EnableSun->Value)
        Fire({SunShadow, SunIntensity, SunBounce, SunColor, SunTemperature, SunPitch, SunYaw});
    Fire({EnableExposure});
    if (EnableExposure->Value)
        Fire({AutoExposure, ExposureCompensation});
}

ParamValueList UEnvironmentModule::GetRenderParamList() const
{
    return {LightQuality, Percentage, Sharpen, LowRender, EnableSkyTexture, SkyTextureIndex};
}

ParamValueList UEnvironmentModule::GetSolutionParamList() const
{
    return {EnableSky, SkyColor,     SkyIntensity,   SkyBounce,    EnableSun,
            SunShadow, SunIntensity, SunBounce,      SunColor,     SunTemperature,
            SunPitch,  SunYaw,       EnableExposure, AutoExposure, ExposureCompensation};
}

void UEnvironmentModule::ApplyRenderParamList()
{
    for (const ParamValuePtr& Param : ParamValueList{LightQuality, Percentage, Sharpen, LowRender})
        Param->FireValueApply();
    if (SkyMeshActor)
        for (const ParamValuePtr& Param : ParamValueList{EnableSkyTexture, SkyTextureIndex})
            Param->FireValueApply();
}

void UEnvironmentModule::RenderValueOnApply(const ParamValuePtr& Param)
{
    if (Param == LightQuality) {
        if (APostProcessVolume* Volume = MainPostProcess) {
            Volume->Settings.bOverride_LumenFinalGatherQuality = true;
            Volume->Settings.LumenFinalGatherQuality = LightQuality->Value;
            Volume->ApplySettings();
        }
    } else if (Param == Percentage) {
        RunCommand("r.ScreenPercentage " + CommandValue(Percentage->Value));
    } else if (Param == Sharpen) {
        RunCommand("r.Tonemapper.Sharpen " + CommandValue(Sharpen->Value));
    } else if (Param == LowRender) {
        _ShowLowEffect(LowRender->Value);
    } else if (Param == EnableSkyTexture) {
        if (AStaticMeshActor* Sky = SkyMeshActor)
            Sky->SetActorHiddenInGame(!EnableSkyTexture->Value);
    } else if (Param == SkyTextureIndex) {
        if (!SkyMeshActor)
            return;
        const auto Index = static_cast<long long>(std::floor(SkyTextureIndex->Value + 0.5));
        if (Index < 0 || Index >= std::ssize(SkyTextureRows))
            return Log(ELogLevel::Error, "no sky at the index", Index);
        UResourceModule::Get()
            ->Load(EResourceKind::Asset, SkyTextureRows[Index].TexturePath)
            .Bind(this, &UEnvironmentModule::LoadSkyTexture);
    } else {
        return;
    }
    OnRenderValueChange.ExecuteIfBound();
}

void UEnvironmentModule::SkyValueOnApply(const ParamValuePtr& Param)
{
    ASkyLight* Sky = SkyLight;
    if (!Sky)
        return;
    if (Param == EnableSky)
        Sky->SetActorHiddenInGame(!EnableSky->Value);
    else if (Param == SkyColor)
        Sky->LightComponent->SetLightColor(SkyColor->Value);
    else if (Param == SkyIntensity)
        Sky->LightComponent->SetIntensity(SkyIntensity->Value);
    else if (Param == SkyBounce)
        Sky->LightComponent->SetIndirectLightingIntensity(SkyBounce->Value);
}

void UEnvironmentModule::SunValueOnApply(const ParamValuePtr& Param)
{
    ADirectionalLight* Sun = DirectionalLight;
    if (!Sun)
        return;
    UDirectionalLightComponent& Light = *Sun->LightComponent;
    if (Param == EnableSun) {
        Sun->SetActorHiddenInGame(!EnableSun->Value);
    } else if (Param == SunShadow) {
        Light.SetCastShadows(SunShadow->Value);
    } else if (Param == SunIntensity) {
        Light.SetIntensity(SunIntensity->Value);
    } else if (Param == SunBounce) {
        Light.SetIndirectLightingIntensity(SunBounce->Value);
    } else if (Param == SunColor) {
        Light.SetLightColor(SunColor->Value);
    } else if (Param == SunTemperature) {
        Light.SetUseTemperature(true);
        Light.SetTemperature(SunTemperature->Value);
    } else if (Param == SunPitch || Param == SunYaw) {
        Sun->SetActorRotation(FRotator(-SunPitch->Value, 180 - SunYaw->Value, 0));
    }
}

void UEnvironmentModule::ExposureValueOnApply(const ParamValuePtr& Param)
{
    APostProcessVolume* Volume = MainPostProcess;
    if (!Volume)
        return;
    FPostProcessSettings& Settings = Volume->Settings;
    if (Param == EnableExposure) {
        if (EnableExposure->Value) {
            ExposureValueOnApply(AutoExposure);
            ExposureValueOnApply(ExposureCompensation);
            return;
        }
        Settings.bOverride_AutoExposureMinBrightness = Settings.bOverride_AutoExposureMaxBrightness = true;
        Settings.AutoExposureMinBrightness = Settings.AutoExposureMaxBrightness = 1;
        Settings.bOverride_AutoExposureBias = true;
        Settings.AutoExposureBias = 0;
    } else if (Param == AutoExposure) {
        Settings.bOverride_AutoExposureMinBrightness = Settings.bOverride_AutoExposureMaxBrightness = true;
        Settings.AutoExposureMinBrightness = AutoExposure->Value ? -10 : 1;
        Settings.AutoExposureMaxBrightness = AutoExposure->Value ? 20 : 1;
    } else if (Param == ExposureCompensation) {
        Settings.bOverride_AutoExposureBias = true;
        Settings.AutoExposureBias = ExposureCompensation->Value;
    } else {
        return;
    }
    Volume->ApplySettings();
}

void UEnvironmentModule::_ShowLowEffect(bool bLow)
{
    APostProcessVolume* Volume = MainPostProcess;
    Engine* App = Engine::Get();
    if (!Volume || !App)
        return Log(ELogLevel::Error, "no Volume or no App");
    if (Volume->Settings.WeightedBlendables.empty())
        return Log(ELogLevel::Error, "the volume has no blendable");
    Volume->Settings.WeightedBlendables.front().Weight = bLow ? 1 : 0;
    Volume->ApplySettings();
    UGameViewportClient& Client = App->GetViewportClient();
    Client.ViewModeIndex = bLow ? UGameViewportClient::ViewModeUnlit : UGameViewportClient::ViewModeLit;
    Client.EngineShowFlags.AntiAliasing = !bLow;
}

void UEnvironmentModule::NoticeWorkType(EInputWorkType /*Previous*/, EInputWorkType New)
{
    bool bLow = true;
    if (New == EInputWorkType::Scene) {
        if (AStaticMeshActor* Sky = SkyMeshActor; Sky && EnableSkyTexture->Value)
            Sky->SetActorHiddenInGame(false);
        bLow = LowRender->Value;
    } else if (AStaticMeshActor* Sky = SkyMeshActor) {
        Sky->SetActorHiddenInGame(true);
    }
    _ShowLowEffect(bLow);
    for (const FEnvironmentWorkModeCommand& Row : WorkModeRows) {
        if (Row.WorkType != EInputWorkType::Global && Row.WorkType != New)
            continue;
        if (Row.CommandType == EEnvironmentCommandType::Command)
            RunCommand(Row.Command);
        else if (Engine* App = Engine::Get())
            App->GetViewportClient().ConsoleCommand(Row.Command);
    }
}

void UEnvironmentModule::LoadSkyMesh(UResourceLoadBase& Request)
{
    const FResourceAsset Asset = Request.GetAsset();
    if (std::holds_alternative<std::monostate>(Asset))
        return Log(ELogLevel::Error, "no asset");
    const auto* Mesh = std::get_if<std::shared_ptr<UStaticMesh>>(&Asset);
    if (!Mesh)
        return Log(ELogLevel::Error, "no mesh");
    auto* Sky = GetWorld()->SpawnActor<AStaticMeshActor>();
    SkyMeshActor = Sky;
    // The sky is seen, never touched: it casts no shadow, and pointers pass through it.
    Sky->SetActorEnableCollision(false);
    Sky->StaticMeshComponent->SetCastShadow(false);
    Sky->StaticMeshComponent->SetStaticMesh(*Mesh);
    EnableSkyTexture->FireValueApply();
    SkyTextureIndex->FireValueApply();
}

void UEnvironmentModule::LoadSkyTexture(UResourceLoadBase& Request)
{
    AStaticMeshActor* Sky = SkyMeshActor;
    if (!Sky)
        return;
    // Of overlapping loads only the chosen row's counts.
    const auto Index = static_cast<long long>(std::floor(SkyTextureIndex->Value + 0.5));
    if (Index < 0 || Index >= std::ssize(SkyTextureRows) || SkyTextureRows[Index].TexturePath != Request.GetLoadPath())
        return;
    const FResourceAsset Asset = Request.GetAsset();
    if (std::holds_alternative<std::monostate>(Asset))
        return Log(ELogLevel::Error, "no asset");
    const auto* Material = std::get_if<std::shared_ptr<UMaterialInterface>>(&Asset);
    if (!Material)
        return Log(ELogLevel::Error, "no material");
    Sky->StaticMeshComponent->SetMaterial(0, *Material);
}

void UEnvironmentModule::RunCommand(const QString& Command) const
{
    Console::Execute(Command);
}
