#pragma once

#include "Platform/UI/Caption.h"
#include "Platform/World/GameFramework.h"
#include "ViewBase/Framework/ViewTypes.h"

class NetResponse;
class UBaseMainView;
class ULoginView;
class UProgressView;
class UWaftMessageView;
class USceneMonitorView;
class UPutIconView;
enum class ESolutionNextType;
enum class ESolutionNotice;

// Builds the interface of a level once the loader is ready for it, answers the logic's notices with toasts and
// dialogs, and ends a sign-in or the whole run in order.
class AViewHUD : public AHUD, public Global<AViewHUD> {
public:
    AViewHUD() { bCanEverTick = true; }

    void ShowWaftMessage(EWaftMessageType Type) const;
    // Takes the toast of Type away if it is on show: what it asked for has been done, or can no longer be.
    void HideWaftMessage(EWaftMessageType Type) const;
    // An empty text shows nothing.
    void ShowCustomMessage(EWaftMessageLevelType Level, const FCaption& Text) const;

    void SolutionNotice(ESolutionNotice Notice);

    // The picture beside the pointer while something is being placed; null before the interface is built.
    UPutIconView* GetPutIconView() const;

    // Uploads a changed user configuration, and then closes the application or logs out. It asks nothing.
    void OutForUserConfig(ESolutionNextType Next);

    // From the window's request to close until the user turns back; further requests meanwhile are ignored.
    bool bCloseInProgress = false;

protected:
    void BeginPlay() override;
    void EndPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void _BuildView();
    void _BindNotices();
    static void _EnterShareMode();
    void _SignInAndLoad();

    void GameOnClose();
    void ConfirmNoSave();
    void _SetProgress(const FCaption& Title, float Progress, const FCaption& Info);
    void _CloseProgress() const;

    void OutForUserConfigOnCallback(ESolutionNextType Next, const NetResponse& Reply);
    void _Leave(ESolutionNextType Next);
    void LogoutOnCallback(const NetResponse& Reply);
    static void _FinishLogout();

    QPointer<UBaseMainView> Main;
    QPointer<ULoginView> Login;
    QPointer<UWaftMessageView> WaftMessage;
    QPointer<USceneMonitorView> SceneMonitor;
    QPointer<UPutIconView> PutIconView;
};
