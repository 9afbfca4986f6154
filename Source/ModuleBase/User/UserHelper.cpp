#include "ModuleBase/User/UserHelper.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Setting/SettingModule.h"

namespace {

constexpr Delay HeartInterval{.Amount = 60, .bUseSeconds = true, .bLoop = true, .bLogDestroy = true};
constexpr std::array ForcedSignOutCodes{44444, 88888};

constexpr std::pair<const char*, QString UserHelper::*> UserInfoTexts[] = {
    {"user_id", &UserHelper::UserId},       {"user_name", &UserHelper::UserName}, {"user_logo", &UserHelper::UserLogo},
    {"user_phone", &UserHelper::UserPhone}, {"shop_id", &UserHelper::ShopId},     {"shop_name", &UserHelper::ShopName},
    {"shop_logo", &UserHelper::ShopLogo},
};

} // namespace

NetCallback& UserHelper::Login(const QString& Name, const QString& Password)
{
    if (bSignedIn || bShareMode) {
        Log(ELogLevel::Error, "signed in already, or sharing");
        return NetHelper::Get()->RefusedCall;
    }
    const QString Body = NetHelper::MapToJsonString({{"user_name", Name}, {"pass_word", Password}});
    const std::shared_ptr<NetRequest> Request = NetHelper::Get()->NewRequest("Velora-login", {}, Body);
    Request->OnSuccess.Bind(this, &UserHelper::LoginCallback);
    return Request->OnCall;
}

void UserHelper::LoginCallback(NetResponse& Reply)
{
    const Json* UserInfo = JsonUtil::FindObject(Reply.Json, "userInfo");
    const Json* ShopInfo = JsonUtil::FindObject(Reply.Json, "shopInfo");
    if (!UserInfo || !ShopInfo) {
        Log(ELogLevel::Error, "no UserInfo or no ShopInfo");
        Reply.SetUnreadable();
        return;
    }
    for (const auto& [Key, Field] : UserInfoTexts)
        this->*Field = JsonUtil::FindString(*UserInfo, Key).value_or(this->*Field);
    ExpiryDate =
        NetResponse::ParseDateTime(JsonUtil::FindString(*UserInfo, "exp_date").value_or("")).value_or(ExpiryDate);
    SelfAccount = JsonUtil::FindInt(*ShopInfo, "self_account").value_or(SelfAccount);
    bSignedIn = true;
}

NetCallback& UserHelper::Logout()
{
    if (!bSignedIn || bShareMode) {
        Log(ELogLevel::Error, "not signed in, or sharing");
        return NetHelper::Get()->RefusedCall;
    }
    const std::shared_ptr<NetRequest> Request = NetHelper::Get()->NewRequest("Velora-logout");
    Request->OnSuccess.Bind(this, &UserHelper::LogoutCallback);
    return Request->OnCall;
}

void UserHelper::LogoutCallback(NetResponse&)
{
    SignOutLocally();
    if (std::exchange(HeartHandle, {}).Cancel())
        OnForcedSignOut.Unbind();
}

Delegate<void()>& UserHelper::StartUserHeart()
{
    if (!bSignedIn) {
        Log(ELogLevel::Error, "not signed in");
        return OnForcedSignOut;
    }
    HeartHandle.Cancel();
    HeartHandle = CallLater(HeartInterval, {this, &UserHelper::Heart});
    return OnForcedSignOut;
}

void UserHelper::Heart()
{
    NetHelper::Get()->NewRequest("Velora-heart")->OnCall.Bind(this, &UserHelper::HeartCallback);
}

void UserHelper::HeartCallback(NetResponse& Reply)
{
    if (Reply.ErrCode == 0)
        return;
    SignOutLocally();
    if (USettingModule* Settings = USettingModule::Get())
        Settings->CancelAutoLogin();
    if (std::ranges::count(ForcedSignOutCodes, Reply.ErrCode) > 0) {
        ForcedSignOutMessage = Reply.ErrMsg;
        OnForcedSignOut.ExecuteIfBound();
    }
}

void UserHelper::SignOutLocally()
{
    UserId.clear();
    bSignedIn = false;
    if (USettingModule* Settings = USettingModule::Get())
        Settings->ServerConfigVersion.clear();
}
