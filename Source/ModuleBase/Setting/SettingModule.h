#pragma once

#include "Common/Param/ParamValue.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Input/InputFunction.h"
#include "ModuleBase/Net/NetResponse.h"
#include "ModuleBase/Setting/PixelStreamingWarap.h"
#include "ModuleBase/Setting/SettingRecords.h"
#include "ModuleBase/Setting/UserConfig.h"

// The application's own settings: software parameters, key bindings and saved logins, and the user configuration that
// carries a designer's settings between runs and machines.
class USettingModule : public ManagerComponent<USettingModule> {
public:
    USettingModule();

    // Reads the saved logins. Called by the loader's start stage.
    void Init();

    // Software parameters and key bindings

    ParamValueList GetSoftwareParamList() const;
    // Makes the parameters' values effective.
    void ApplySoftwareParam();
    // Discards edits that were not applied.
    void LoadSoftwareParam();
    void ApplyKeyboard(const FInputKeyChordMap& Bindings);

    // The user centre's preferences. What the caller changes in them is saved.
    std::shared_ptr<FSettingCustom> GetCustom();
    // Logs an error and gives defaults that nobody keeps.
    static std::shared_ptr<FSettingCustom> GetErrorLogCustom();

    // Saved logins. User names ignore ASCII case.

    // The pointers hold until the logins change. The last user is empty when that user is not saved.
    void GetUserList(StringMap<const FSettingLoginUser*>& OutUsers, QString& OutLastUser) const;
    // Records a successful login. With bRemember, an empty password keeps the one that is remembered.
    void SetLoginUser(const QString& User, const QString& Password, bool bAutoLogin, bool bRemember);
    bool RemoveLoginUser(const QString& User);
    void CancelAutoLogin();
    static void GetLoginPassword(const FSettingLoginUser* Entry, QString& OutPassword);

    // Loading the user configuration

    // True when the server must be asked first, with LoadUserConfig. Otherwise the local copy has been applied, and
    // OutCode is its EPayloadResult.
    bool CheckNeedLoadUserConfig(int& OutCode);
    // A damaged payload reaches the caller as the code PayloadErrorBase - EPayloadResult.
    NetCallback& LoadUserConfig();
    static constexpr int PayloadErrorBase = -10;
    // For the caller of LoadUserConfig, when the reply has any other code but 0.
    void FallBackToLocalUserConfig(int ErrCode);

    // Saving it

    // The local file is written five seconds after the last change.
    void UserConfigChange();
    void FlushUserConfigChange();
    // The exit check: saves what has changed, and says whether UploadUserConfig should follow.
    bool CheckNeedSaveUserConfig();
    NetCallback& UploadUserConfig();
    // In share mode nobody is signed in, and the settings go to files of their own when the level ends.
    void SaveShareSetting() const;

    // Remote viewing

    // Asks the render host for a port, streams the viewport there and opens the viewer page in the browser. Without
    // a port the page of this machine's own address opens.
    void StartPixel();
    void StartPixelOnGetPort(NetResponse& Reply);
    // The one streaming object, from the first port until the level ends.
    std::shared_ptr<UPixelStreamingWarap> Pixel;

    // What the settings page edits.
    const std::shared_ptr<FParamValueBool> SyncScreen;
    const std::shared_ptr<FParamValueBool> ShowFPS;
    const std::shared_ptr<FParamValueFloat> LockFPS;
    const std::shared_ptr<FParamValueBool> PutTemplateAndClose;
    const std::shared_ptr<FParamValueBool> PutTemplateOverAndShow;
    const std::shared_ptr<FParamValueFloat> PutLineCount;
    const std::shared_ptr<FParamValueFloat> PutLineLength;

    // Their applied copies, which everyone else reads.
    bool bSyncScreen = false;
    bool bShowFPS = false;
    float LockFPSValue = 0;
    bool bPutTemplateAndClose = false;
    bool bPutTemplateOverAndShow = false;
    int PutLineCountValue = 0;
    // In cm.
    int PutLineLengthValue = 0;
    MulticastDelegate<> OnSoftwareApply;

    FInputKeyChordMap KeyChordMap;

    // The environment's render parameters, and the request to put their values into effect. While the first is not
    // bound, their stored values are left as they are.
    Delegate<ParamValueList()> OnGetRenderParamList;
    Delegate<void()> OnNoticeRenderParamList;

    // Empty until the server has been asked in this sign-in.
    QString ServerConfigVersion;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    void TakeAppliedCopies();
    QString SoftwareToJson() const;
    std::optional<QString> RenderToJson() const;
    void ApplyRenderSection(const Json* Section) const;

    FSettingLoginUser* FindLoginUser(const QString& User);
    void _SaveLogin() const;

    void LoadShareSetting();
    void LoadUserConfigCallback(NetResponse& Reply);
    EPayloadResult _ParseUserConfig();
    void SaveUserConfigOnDelayCall();
    // Brings the payload up to date, and says whether that changed it.
    bool _SetSaveUserConfig();
    void UploadUserConfigCallback(const NetResponse& Reply, const QString& SentPayload);

    FSettingLogin SavedLogins;
    std::shared_ptr<FSettingCustom> CustomSetting;

    // Nothing until there is a copy, from the local file or the server.
    std::optional<FUserConfig> UserConfig;
    QString UserConfigPath;
    QString LocalConfigVersion;
    bool bUserConfigLoaded = false;
    bool bUserConfigDirty = false;
    FDelayCallHandle SaveConfigCall;
};
