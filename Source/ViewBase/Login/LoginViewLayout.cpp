#include "ModuleBase/Net/NetHelper.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Framework/Brand.h"
#include "ViewBase/Login/LoginView.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr int FormPanelWidth = 448;
constexpr int FormWidth = 320;
constexpr int FieldHeight = 40;
constexpr int LogoSize = 32;
constexpr int NameSize = 20;
constexpr int HeadlineSize = 26;
// Two lines, kept free so that the form does not jump when an error appears.
constexpr int ErrorHeight = 40;

UTextBlock* NewHeadline(const FCaption& Text)
{
    auto* Headline = new UTextBlock(Text, EFontSize::Title, "TextStrong");
    QFont Font = Headline->font();
    Font.setPixelSize(HeadlineSize);
    Headline->setFont(Font);
    return Headline;
}

LayoutItem BuildShowcase()
{
    auto* IMGBackground = new UImage("Brand/Room.svg");
    IMGBackground->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    UTextBlock* Slogan = NewHeadline({"Login", "Slogan", "从一张户型图，到一个家"});
    auto* TBKSubTitle = new UTextBlock({"Login", "SubTitle", "绘制户型 · 布置家具 · 调整灯光 · 输出效果图、全景与视频"},
                                       EFontSize::Body, "TextMuted");
    return Column{
        Row{Brand::NewWordmark(LogoSize, NameSize), Stretch{}},
        Fill{IMGBackground},
        Align{Qt::AlignHCenter, Slogan},
        Align{Qt::AlignHCenter, TBKSubTitle},
    }
        .Spacing(Style::Grid(1.5))
        .Padding({Style::Grid(5), Style::Grid(4), Style::Grid(5), Style::Grid(6)});
}

// Null unless the service runs on this machine.
UWidget* NewLocalServiceNote()
{
    if (!NetHelper::Get()->IsLocalService())
        return nullptr;
    auto* Note = new UTextBlock({"Login", "LocalService", "正在使用本机服务：输入一个新的用户名和密码，即可创建账号。"},
                                EFontSize::Small, "TextMuted");
    Note->SetAutoWrap(true);
    return new UBorder(FBrush::Themed("Raised", "Clear", "Radius"),
                       Row{new UImage("info", Style::Size("Icon"), "Accent"), Fill{Note}}
                           .Spacing(Style::Grid(1.25))
                           .Padding(Style::Grid(1.5)));
}

} // namespace

ULoginView::ULoginView()
{
    _CreateControls();
    auto* SZBMain = new USizeBox({FormWidth, 0}, _BuildForm());
    UBorder* FormPanel = NewPanel(Row{Stretch{}, Column{Stretch{}, SZBMain, Stretch{}}, Stretch{}});
    FormPanel->setFixedWidth(FormPanelWidth);
    const LayoutItem Content = Row{Fill{BuildShowcase()}, NewDivider(Qt::Vertical), FormPanel}.Spacing(0);
    LayoutItem(new UBorder(FBrush::Themed("Window"), Content)).AttachTo(this);
    SetBlocksPointer(true);

    _BuildUserList();
    _BindControls();
}

void ULoginView::_CreateControls()
{
    TXBUser = Controls::TextBox({"Login", "UserHint", "请输入用户名"});
    TXBUser->setObjectName("TXBUser");
    TXBPassword = Controls::PasswordBox();
    TXBPassword->setObjectName("TXBPassword");
    for (UTextBoxWidget* Box : {TXBUser, TXBPassword}) {
        Box->FieldStyle.Padding = {Style::Grid(1.25), 0, FieldHeight, 0};
        Box->SetLockSize({0, FieldHeight});
    }
    BTNUserList = Controls::IconButton("chevron-down", {"Login", "UserList", "在这台电脑上登录过的用户"});
    BTNUserList->setObjectName("BTNUserList");
    Row{Stretch{}, BTNUserList}.Padding(Style::Grid(0.75), 0).AttachTo(TXBUser);

    CKBSetPassword = Controls::CheckBox({"Login", "SetPassword", "记住密码"});
    CKBSetPassword->setObjectName("CKBSetPassword");
    CKBAutoLogin = Controls::CheckBox({"Login", "AutoLogin", "自动登录"});
    CKBAutoLogin->setObjectName("CKBAutoLogin");
    BTNLogin = Controls::PrimaryButton({});
    BTNLogin->setObjectName("BTNLogin");
    BTNLogin->SetLockSize({0, FieldHeight});

    TBKError = new UTextBlock({}, EFontSize::Body, "Error");
    TBKError->setObjectName("TBKError");
    TBKError->SetAutoWrap(true);
    TBKError->setMinimumHeight(ErrorHeight);
}

LayoutItem ULoginView::_BuildForm()
{
    return Column{
        NewHeadline({"Login", "Title", "登录"}),
        Controls::Label({"Login", "Welcome", "欢迎使用，登录后开始设计"}),
        Space(Style::Grid(3)),
        Controls::Label({"Login", "User", "用户名"}),
        TXBUser,
        Space(Style::Grid()),
        Controls::Label({"Login", "Password", "密码"}),
        TXBPassword,
        Row{CKBSetPassword, CKBAutoLogin, Stretch{}}.Spacing(Style::Grid(3)),
        Space(Style::Grid()),
        BTNLogin,
        TBKError,
        NewLocalServiceNote(),
    };
}

void ULoginView::_BuildUserList()
{
    UserListCover = new UButtonBaseWidget;
    UserListCover->SetShown(false);
    UserListCover->AttachToParent(this);

    VCBUserList = new UVerticalBox(0);
    SZBUserList = new USizeBox({FormWidth, 0}, NewCard(Column{new UScrollBox(VCBUserList)}.Padding(Style::Grid(0.5))));
    SZBUserList->AttachToParent(UserListCover);
}
