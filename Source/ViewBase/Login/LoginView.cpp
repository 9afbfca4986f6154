#include "ViewBase/Login/LoginView.h"

#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/User/UserHelper.h"
#include "ViewBase/Framework/Toast/WaftMessageSettings.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Login/LoginUserView.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr int MostUserRows = 6;

struct SavedLogins {
    SavedLogins() { USettingModule::Get()->GetUserList(Users, LastUser); }

    const FSettingLoginUser* Find(const QString& Name) const { return Users.contains(Name) ? Users.at(Name) : nullptr; }

    StringMap<const FSettingLoginUser*> Users;
    QString LastUser;
};

FText DescribeFailure(const NetResponse& Reply)
{
    if (Reply.ErrCode == NetResponse::NoReply)
        return FindWaftMessageSetting(EWaftMessageType::NetError)->Message;
    if (Reply.ErrMsg.isEmpty())
        return FindWaftMessageSetting(EWaftMessageType::UnknownError)->Message;
    return FText::FromString(Reply.ErrMsg);
}

} // namespace

void ULoginView::_BindControls()
{
    TXBUser->OnTextChange.Bind(this, [this](const QString&) { _RefreshPasswordHint(); });
    TXBUser->OnTextCommit.Bind(this, [this](UTextBoxWidget*, const QString& Name, ETextCommit Kind) {
        if (Kind != ETextCommit::OnEnter)
            return;
        if (Name.isEmpty() || _FindRemembered() || !TXBPassword->GetText().isEmpty())
            _Submit();
        else
            TXBPassword->setFocus();
    });
    TXBPassword->OnTextCommit.Bind(this, [this](UTextBoxWidget*, const QString&, ETextCommit Kind) {
        if (Kind == ETextCommit::OnEnter)
            _Submit();
    });

    // Nobody can be signed in automatically without a remembered password.
    CKBAutoLogin->OnCheckEvent.Bind(this, [this](UCheckTextWidget* Box) {
        CKBSetPassword->SetIsChecked(CKBSetPassword->IsChecked() || Box->IsChecked());
    });
    CKBSetPassword->OnCheckEvent.Bind(this, [this](UCheckTextWidget* Box) {
        CKBAutoLogin->SetIsChecked(CKBAutoLogin->IsChecked() && Box->IsChecked());
    });

    BTNLogin->OnClick(this, [this] { _Submit(); });
    BTNUserList->OnClick(this, [this] { _OpenUserList(); });
    UserListCover->OnClick(this, [this] { UserListCover->SetShown(false); });
}

void ULoginView::NativeInit()
{
    _SetBusy(false);
    _FillUserList();
    _ShowError(std::exchange(UserHelper::Get()->ForcedSignOutMessage, {}));

    const SavedLogins Saved;
    if (Saved.Users.empty())
        return TXBUser->setFocus();
    const FSettingLoginUser* Last = Saved.Find(Saved.LastUser);
    _SelectUser(Last ? *Last : *Saved.Users.front().second);
    if (Last && Last->bAutoLogin && _FindRemembered())
        _Submit();
}

void ULoginView::_OpenUserList()
{
    UserListCover->setGeometry(rect());
    UserListCover->SetShown(true);
    UserListCover->raise();
    SZBUserList->move(TXBUser->mapTo(this, QPoint(0, TXBUser->height() + Style::Grid(0.5))));
}

void ULoginView::_FillUserList()
{
    const SavedLogins Saved;
    VCBUserList->ClearChildren();
    for (const auto& [Name, User] : Saved.Users) {
        const ULoginUserView* Entry = VCBUserList->AddChild(new ULoginUserView(Name));
        Entry->BTNUser->OnClick(this, [this, User = *User] { _SelectUser(User); });
        Entry->BTNDelete->OnClick(this, [this, Name = Name] {
            USettingModule::Get()->RemoveLoginUser(Name);
            _FillUserList();
        });
    }
    const int Rows = std::min(VCBUserList->GetChildrenCount(), MostUserRows);
    SZBUserList->SetHeightOverride(Rows * Style::Size("RowHeight") + Style::Grid());
    BTNUserList->SetShown(Rows > 0);
    if (Rows == 0)
        UserListCover->SetShown(false);
    _RefreshPasswordHint();
}

void ULoginView::_SelectUser(const FSettingLoginUser& User)
{
    UserListCover->SetShown(false);
    TXBUser->SetText(User.User);
    TXBPassword->SetText({});
    CKBSetPassword->SetIsChecked(User.bSetPassword);
    CKBAutoLogin->SetIsChecked(User.bAutoLogin);
    _RefreshPasswordHint();
    TXBPassword->setFocus();
}

const FSettingLoginUser* ULoginView::_FindRemembered() const
{
    const FSettingLoginUser* User = SavedLogins().Find(TXBUser->GetText().trimmed());
    return User && !User->PassCache.isEmpty() ? User : nullptr;
}

// A remembered password never enters the box, so not even its length shows.
void ULoginView::_RefreshPasswordHint()
{
    TXBPassword->SetHintText(_FindRemembered() ? FText{"Login", "Remembered", "●●●●●●●●（已记住）"}
                                               : FText{"Login", "PasswordHint", "请输入密码"});
}

void ULoginView::_Submit()
{
    if (bBusy)
        return;
    const QString Name = TXBUser->GetText().trimmed();
    QString Password = TXBPassword->GetText();
    if (Password.isEmpty())
        USettingModule::GetLoginPassword(_FindRemembered(), Password);

    // A field asked for once it is filled is asked for no longer.
    const AViewHUD& HUD = *AViewHUD::Get();
    if (!Name.isEmpty())
        HUD.HideWaftMessage(EWaftMessageType::LoginUserNull);
    if (!Password.isEmpty())
        HUD.HideWaftMessage(EWaftMessageType::LoginPasswordNull);
    if (Name.isEmpty()) {
        HUD.ShowWaftMessage(EWaftMessageType::LoginUserNull);
        TXBUser->setFocus();
    } else if (Password.isEmpty()) {
        HUD.ShowWaftMessage(EWaftMessageType::LoginPasswordNull);
        TXBPassword->setFocus();
    } else {
        _ShowError({});
        _SetBusy(true);
        UserHelper::Get()->Login(Name, Password).Bind(this, &ULoginView::LoginOnCallback);
    }
}

void ULoginView::LoginOnCallback(const NetResponse& Reply)
{
    if (UserHelper::Get()->IsSignedIn()) {
        USettingModule::Get()->SetLoginUser(TXBUser->GetText().trimmed(), TXBPassword->GetText(),
                                            CKBAutoLogin->IsChecked(), CKBSetPassword->IsChecked());
        OnSignedIn.ExecuteIfBound();
        return;
    }
    _SetBusy(false);
    _ShowError(DescribeFailure(Reply));
    TXBPassword->setFocus();
}

// While the request is out the form stays as it was sent, since that is what will be saved.
void ULoginView::_SetBusy(bool bNewBusy)
{
    bBusy = bNewBusy;
    if (bBusy)
        setFocus();
    for (UWidget* Input : std::initializer_list<UWidget*>{TXBUser, TXBPassword, CKBSetPassword, CKBAutoLogin})
        Input->setEnabled(!bBusy);
    BTNLogin->SetDisabled(bBusy);
    BTNLogin->SetText(bBusy ? FText{"Login", "Busy", "正在登录…"} : FText{"Login", "Submit", "登录"});
}

void ULoginView::_ShowError(const FCaption& Text)
{
    TBKError->SetText(QString(Text.ToString()).replace("<BR>", "\n", Qt::CaseInsensitive));
}
