#pragma once

#include "Platform/UI/Boxes.h"
#include "Platform/UI/Caption.h"
#include "Platform/UI/UserWidget.h"

class NetResponse;
class UButtonBaseWidget;
class UButtonBottomTextWidget;
class UCheckTextWidget;
class UTextBlock;
class UTextBoxWidget;
struct FSettingLoginUser;

// Covers the window until a user has signed in.
class ULoginView : public UUserWidget {
public:
    ULoginView();

    // Once it is in the window: offers the last user, and signs that user in who has asked for it.
    void NativeInit();

    Delegate<void()> OnSignedIn;

private:
    void _CreateControls();
    void _BindControls();
    LayoutItem _BuildForm();
    void _BuildUserList();

    void _OpenUserList();
    void _FillUserList();
    void _SelectUser(const FSettingLoginUser& User);
    // Null unless the name in the box is a saved user's whose password is remembered.
    const FSettingLoginUser* _FindRemembered() const;
    void _RefreshPasswordHint();

    void _Submit();
    void LoginOnCallback(const NetResponse& Reply);
    void _SetBusy(bool bNewBusy);
    void _ShowError(const FCaption& Text);

    UTextBoxWidget* TXBUser = nullptr;
    UTextBoxWidget* TXBPassword = nullptr;
    UCheckTextWidget* CKBSetPassword = nullptr;
    UCheckTextWidget* CKBAutoLogin = nullptr;
    UButtonBottomTextWidget* BTNLogin = nullptr;
    UTextBlock* TBKError = nullptr;
    UButtonBaseWidget* BTNUserList = nullptr;
    // Lies under the open list, so that a click anywhere else closes it.
    UButtonBaseWidget* UserListCover = nullptr;
    USizeBox* SZBUserList = nullptr;
    UVerticalBox* VCBUserList = nullptr;
    bool bBusy = false;
};
