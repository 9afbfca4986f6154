#include "ViewBase/Framework/ViewHUD.h"

#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionBounds.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/World/Engine.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Toast/WaftMessageView.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/Login/LoginView.h"
#include "ViewBase/Scene/PutIconView.h"
#include "ViewBase/Scene/SceneMonitorView.h"
#include "ViewBase/Update/UpdateCheck.h"

namespace {

const QString NormalTheme = "Normal";
const QString ShareTheme = "Share";

// The main view hides its bars until the solution is loaded, so only its popups lie over the login view. The frame rate
// lies under both: it shows where the scene shows through, and every bar, page and dialog's cover hides it.
enum EZOrder { MonitorOrder = 0, LoginOrder, MainOrder, ToastOrder };

QString GetThemeName()
{
    QString Name;
    UTypeScriptChannelSolution::Get()->OnGetTheme.ExecuteIfBound(Name);
    return Name.size() < 2 ? NormalTheme : Name;
}

template <class View>
View* AddToWindow(View* Widget, EZOrder Order)
{
    Engine::Get()->GetWindow().AddOverlay(Widget, Order);
    return Widget;
}

} // namespace

void AViewHUD::BeginPlay()
{
    AHUD::BeginPlay();
    SetGlobal(this);
}

void AViewHUD::EndPlay()
{
    for (UWidget* View : std::initializer_list<UWidget*>{Main, Login, WaftMessage, SceneMonitor, PutIconView})
        if (View)
            View->RemoveFromParent();
    // At once, while the managers that its pages know still exist.
    delete Main;
    SetGlobal(nullptr);
    AHUD::EndPlay();
}

void AViewHUD::Tick(float /*DeltaSeconds*/)
{
    if (std::exchange(AMainGameMode::Get()->bCanBuildView, false))
        _BuildView();
}

void AViewHUD::_BuildView()
{
    const QString Theme = GetThemeName();
    if (Strings::EqualsIgnoreCase(Theme, ShareTheme))
        _EnterShareMode();
    Main = CreateWidget<UBaseMainView>(GetThemePath(Theme));
    if (!Main) {
        Log(ELogLevel::Error, Theme);
        Main = CreateWidget<UBaseMainView>(GetThemePath(NormalTheme));
    }
    AddToWindow(Main.data(), MainOrder)->NativeInit();
    WaftMessage = AddToWindow(new UWaftMessageView, ToastOrder);
    AddToWindow(WaftMessage->GetCloseLayer(), ToastOrder);
    // Hidden until the settings have been applied.
    SceneMonitor = AddToWindow(new USceneMonitorView, MonitorOrder);
    SceneMonitor->SetVisibility(EVisibility::Collapsed);
    // Above the panels, which it passes over on its way to the scene.
    PutIconView = AddToWindow(new UPutIconView, ToastOrder);
    PutIconView->SetVisibility(EVisibility::Collapsed);

    _BindNotices();
    _SignInAndLoad();
    UUpdateCheck::StartOnce();
}

void AViewHUD::_BindNotices()
{
    AMainGameMode::Get()->OnGameClose.Bind(this, &AViewHUD::GameOnClose);
    USolutionModule::Get()->OnConfirmNoSave.Bind(this, &AViewHUD::ConfirmNoSave);
    USolutionModule::Get()->OnSolutionNotice.Bind(this, &AViewHUD::SolutionNotice);
    SaveHelper::Get()->OnWriteFailed.Bind(this, [this](std::optional<EFileKind> Kind, Files::EWriteFailure Why) {
        ShowCustomMessage(EWaftMessageLevelType::Error, WriteFailureMessage(Kind, Why));
    });
    SaveHelper::Get()->OnWrittenAgain.Bind(this, [this](std::optional<EFileKind> Kind) {
        ShowCustomMessage(EWaftMessageLevelType::Default, WrittenAgainMessage(Kind));
    });
    SolutionBounds::OnRefused().Bind(
        this, [this](const QString& Text) { ShowCustomMessage(EWaftMessageLevelType::Warning, Text); });
    LogHelper::Get()->OnWaftMessage.Bind(this, [this](int LogInfoID) {
        if (const FWaftMessageSetting* Row = FindWaftMessageForLog(LogInfoID))
            WaftMessage->SetMessage(*Row);
    });
}

void AViewHUD::_EnterShareMode()
{
    UserHelper::Get()->bShareMode = true;
    USolutionModule::Get()->bSaveEnabled = false;
    // The viewer only looks: the gizmo can still be hidden, but not switched, and the pointer in the 3D view only
    // turns the camera.
    if (USceneToolModule* Tools = USceneToolModule::Get())
        Tools->bAllowEdit = false;
    if (USceneModule* Scene = USceneModule::Get())
        Scene->DisableSceneEdit();
    // Nor does the viewer see the designer's helpers, such as the lights' icons; the button that shows them is gone.
    if (UElementModule* Elements = UElementModule::Get())
        Elements->SetDisplayFlag(EElementDisplayFlag::HelperHidden, true);
}

void AViewHUD::_SignInAndLoad()
{
    const auto StartLoad = [] { AMainGameMode::Get()->StartSolutionLoad(LoadStart::WithUserConfig); };
    if (UserHelper::Get()->IsSignedIn() || UserHelper::Get()->bShareMode)
        return StartLoad();

    Login = AddToWindow(new ULoginView, LoginOrder);
    Login->OnSignedIn.Bind(this, [this, StartLoad] {
        Login->RemoveFromParent();
        StartLoad();
    });
    Login->NativeInit();
}

UPutIconView* AViewHUD::GetPutIconView() const
{
    return PutIconView;
}

void AViewHUD::ShowWaftMessage(EWaftMessageType Type) const
{
    const FWaftMessageSetting* Row = FindWaftMessageSetting(Type);
    if (Row && WaftMessage)
        WaftMessage->SetMessage(*Row);
    else
        Log(ELogLevel::Error, EnumName(Type));
}

void AViewHUD::HideWaftMessage(EWaftMessageType Type) const
{
    if (const FWaftMessageSetting* Row = FindWaftMessageSetting(Type); Row && WaftMessage)
        WaftMessage->RemoveMessage(*Row);
}

void AViewHUD::ShowCustomMessage(EWaftMessageLevelType Level, const FCaption& Text) const
{
    if (WaftMessage)
        WaftMessage->SetCustomMessage(Level, Text);
}
