#include "Common/Param/ParamValueUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/Core/JsonRecord.h"

namespace {

// The server's answer when it has nothing newer than the local copy.
constexpr int UseLocalCopy = 8701;
constexpr float SaveDelaySeconds = 5;

bool IsShareMode()
{
    return UserHelper::Get()->bShareMode;
}

} // namespace

bool USettingModule::CheckNeedLoadUserConfig(int& OutCode)
{
    EPayloadResult Result = EPayloadResult::Usable;
    if (IsShareMode()) {
        LoadShareSetting();
    } else {
        UserConfigPath = SaveHelper::Get()->GetUserFilePath(EFileKind::UserConfig, UserHelper::Get()->UserName);
        if (const std::optional<FUserConfig> LocalCopy = FUserConfig::Load(UserConfigPath)) {
            UserConfig = LocalCopy;
            LocalConfigVersion = LocalCopy->GetVersion();
        }
        if (ServerConfigVersion.isEmpty()) {
            bUserConfigLoaded = true;
            return true;
        }
        Result = _ParseUserConfig();
    }
    bUserConfigLoaded = true;
    OutCode = static_cast<int>(Result);
    return false;
}

NetCallback& USettingModule::LoadUserConfig()
{
    const QString Body = NetHelper::MapToJsonString({{"version", LocalConfigVersion}});
    const std::shared_ptr<NetRequest> Request = NetHelper::Get()->NewRequest("Velora-getCfg", {}, Body);
    Request->OnSuccess.Bind(this, &USettingModule::LoadUserConfigCallback);
    return Request->OnCall;
}

void USettingModule::LoadUserConfigCallback(NetResponse& Reply)
{
    const Json* Object = JsonUtil::FindObject(Reply.Json, "config");
    if (!Object) {
        FallBackToLocalUserConfig(NetResponse::Unreadable);
        return;
    }
    const FUserConfig ServerCopy = FUserConfig::FromServer(*Object);
    const bool bDiffers = !Strings::EqualsIgnoreCase(ServerCopy.GetVersion(), LocalConfigVersion);
    const EPayloadResult ServerResult = bDiffers ? ServerCopy.ReadDocument().second : EPayloadResult::Usable;
    if (bDiffers && ServerResult == EPayloadResult::Usable) {
        UserConfig = ServerCopy;
        UserConfig->Save(UserConfigPath);
    }
    const EPayloadResult AppliedResult = _ParseUserConfig();
    ServerConfigVersion = UserConfig->GetVersion().isEmpty() ? "ServerNull" : UserConfig->GetVersion();

    const EPayloadResult Result = ServerResult != EPayloadResult::Usable ? ServerResult : AppliedResult;
    if (Result != EPayloadResult::Usable)
        Reply.ErrCode = PayloadErrorBase - static_cast<int>(Result);
}

void USettingModule::FallBackToLocalUserConfig(int ErrCode)
{
    if (UserConfig || ErrCode == UseLocalCopy) {
        _ParseUserConfig();
        return;
    }
    // Nothing is loaded, so nothing is recorded until a later load succeeds: defaults saved now would be uploaded at
    // the exit, over the copy that could not be fetched.
    bUserConfigLoaded = false;
}

EPayloadResult USettingModule::_ParseUserConfig()
{
    if (!UserConfig)
        UserConfig = FUserConfig();
    const auto [Document, Result] = UserConfig->ReadDocument();

    ParamValueUnit::ParamListFromJson(JsonUtil::FindObject(Document, "Software"), GetSoftwareParamList());
    ApplySoftwareParam();
    if (const Json* Keyboard = JsonUtil::FindObject(Document, "Keyboard"))
        ApplyKeyboard(KeyboardSection::Read(*Keyboard));
    if (!CustomSetting)
        CustomSetting = std::make_shared<FSettingCustom>();
    const QString Custom = JsonUtil::FindString(Document, "Custom").value_or("");
    if (!Custom.isEmpty() && !JsonRecord::FromText(Custom, *CustomSetting))
        Log(ELogLevel::Error, "the custom settings are not readable");
    ApplyRenderSection(JsonUtil::FindObject(Document, "Render"));
    return Result;
}

void USettingModule::UserConfigChange()
{
    if (!bUserConfigLoaded || IsShareMode())
        return;
    bUserConfigDirty = true;
    if (!SaveConfigCall.Restart())
        SaveConfigCall =
            CallLater(Delay::Seconds(SaveDelaySeconds), {this, &USettingModule::SaveUserConfigOnDelayCall});
}

void USettingModule::FlushUserConfigChange()
{
    if (std::exchange(SaveConfigCall, {}).Cancel())
        SaveUserConfigOnDelayCall();
}

void USettingModule::SaveUserConfigOnDelayCall()
{
    if (_SetSaveUserConfig())
        UserConfig->Save(UserConfigPath);
}

bool USettingModule::_SetSaveUserConfig()
{
    if (!UserConfig)
        UserConfig = FUserConfig();
    if (!CustomSetting)
        CustomSetting = std::make_shared<FSettingCustom>();

    const auto AsSection = [](const QString& Text) { return JsonUtil::ParseObject(Text).value_or(Json::object()); };
    Json Document = UserConfig->ReadDocument().first;
    Document["Software"] = AsSection(SoftwareToJson());
    Document["Keyboard"] = KeyboardSection::Write(KeyChordMap);
    if (const std::optional<QString> Render = RenderToJson())
        Document["Render"] = AsSection(*Render);
    Document["Custom"] = JsonUtil::ToPrettyText(JsonRecord::ToJson(*CustomSetting));
    return UserConfig->WriteDocument(Document);
}

bool USettingModule::CheckNeedSaveUserConfig()
{
    if (std::exchange(bUserConfigDirty, false)) {
        std::exchange(SaveConfigCall, {}).Cancel();
        SaveUserConfigOnDelayCall();
    }
    return UserConfig && UserConfig->NeedsUpload();
}

NetCallback& USettingModule::UploadUserConfig()
{
    if (!UserConfig) {
        Log(ELogLevel::Error, "no UserConfig");
        return NetHelper::Get()->RefusedCall;
    }
    const QString Payload = UserConfig->GetPayload();
    const std::shared_ptr<NetRequest> Request =
        NetHelper::Get()->NewRequest("Velora-setCfg", {}, NetHelper::MapToJsonString({{"value", Payload}}));
    Request->OnSuccess.Bind(this, [this, Payload](NetResponse& Reply) { UploadUserConfigCallback(Reply, Payload); });
    return Request->OnCall;
}

void USettingModule::UploadUserConfigCallback(const NetResponse& Reply, const QString& SentPayload)
{
    UserConfig->NoteUpload(SentPayload, JsonUtil::FindString(Reply.Json, "version").value_or(""));
    UserConfig->Save(UserConfigPath);
}

void USettingModule::LoadShareSetting()
{
    const SaveHelper& Saves = *SaveHelper::Get();
    if (QString Text; SaveHelper::ReadCipherFile(Saves.GetFilePath(EFileKind::ShareSoftware), Text))
        if (const std::optional<Json> Software = JsonUtil::ParseObject(Text))
            ParamValueUnit::ParamListFromJson(&*Software, GetSoftwareParamList());
    ApplySoftwareParam();

    if (QString Text; SaveHelper::ReadCipherFile(Saves.GetFilePath(EFileKind::ShareEnvironment), Text)) {
        if (const std::optional<Json> Render = JsonUtil::ParseObject(Text))
            ApplyRenderSection(&*Render);
        else
            Log(ELogLevel::Error, "the shared environment is not a JSON object");
    }
}

void USettingModule::SaveShareSetting() const
{
    // A level that ends before it has read the files would put its defaults in their place.
    if (!IsShareMode() || !bUserConfigLoaded)
        return;
    const SaveHelper& Saves = *SaveHelper::Get();
    SaveHelper::WriteCipherFile(Saves.GetFilePath(EFileKind::ShareSoftware), SoftwareToJson());
    if (const std::optional<QString> Render = RenderToJson())
        SaveHelper::WriteCipherFile(Saves.GetFilePath(EFileKind::ShareEnvironment), *Render);
}
