#include "ViewBase/Center/ShareViews.h"

#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/StyledWidgets.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLineEdit>

namespace {

constexpr FVector2D DialogSize{440, 0};
constexpr int ThumbnailHeight = 160;
constexpr int TileWidth = 180;
constexpr int TileHeight = 168;
constexpr int TilePictureHeight = 128;
constexpr int MaxDays = 3650;
// The server's codes are this long at most.
constexpr int MaxCodeLength = 8;
constexpr int PageWaiting = 1;

bool IsShareCode(const QString& Code)
{
    return !Code.isEmpty() && Code.size() <= MaxCodeLength && !Code.contains(' ') && !Code.contains('\r') &&
           !Code.contains('\n');
}

// The engine's test: an optional sign, digits and at most one decimal point.
bool IsNumeric(const QString& Text)
{
    bool bNumber = false;
    Text.toDouble(&bNumber);
    return bNumber && !Text.contains('e', Qt::CaseInsensitive) && !Text.trimmed().isEmpty() && Text.trimmed() == Text;
}

// A solution's picture, framed as the other pictures of the window are.
UBaseRoundedImageWidget* NewSolutionPicture(int Height)
{
    auto* Picture = new UBaseRoundedImageWidget;
    Picture->SetFit(EImageFit::Cover);
    Picture->setFixedHeight(Height);
    Picture->SetBrush(FBrush::Themed("Field"));
    Picture->Corners = FVector4(Style::Size("Radius"));
    Picture->BorderColor = Style::Color("Divider");
    Picture->SynchronizeProperties();
    return Picture;
}

} // namespace

UShareConfirmView::UShareConfirmView()
    : TBKTitleName(new UBaseTextBlockWidget({}, EFontSize::Body, "TextStrong")),
      IMGThumbnail(NewSolutionPicture(ThumbnailHeight)),
      TBKShareType(new UTextBlock({}, EFontSize::Title, "TextStrong")),
      TBKOutTime(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      WTSPanel(new UWidgetSwitcher),
      NMBOutTime(Controls::NumberBox(0)),
      TBXShareCode(Controls::TextBox()),
      BTNConfirm(Controls::PrimaryButton(FText{"ShareConfirm", "Confirm", "分享"})),
      BTNCopy(Controls::PrimaryButton(FText{"ShareConfirm", "Copy", "复制分享码"})),
      BTNCancel(Controls::PlainButton(FText{"ShareConfirm", "Cancel", "取消"})),
      BTNSet_3(Controls::PlainButton(FText{"ShareConfirm", "Set3", "3 天"})),
      BTNSet_7(Controls::PlainButton(FText{"ShareConfirm", "Set7", "7 天"}))
{
    ShowType = EViewPopupShowType::Modal;
    ModalCoverType = EViewPopupCoverType::Transparency;
    NMBOutTime->SetLimitValue(true, 0, true, MaxDays);
    NMBOutTime->SetUnit(FText{"ShareConfirm", "DaysUnit", "天"}.ToString());
    NMBOutTime->setMinimumWidth(80);
    NMBOutTime->setObjectName("ShareDays");
    TBXShareCode->setObjectName("ShareCode");
    TBXShareCode->TextJustify = Qt::AlignHCenter;
    // The code is what the designer came for: once it stands in the box, which then takes no edits, it reads bold
    // and spaced, in the strong text colour rather than the faint one of a disabled field.
    TBXShareCode->TextFont = Style::Font(EFontSize::Body);
    TBXShareCode->TextFont.setBold(true);
    TBXShareCode->TextFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    TBXShareCode->SynchronizeProperties();
    if (auto* Editor = TBXShareCode->findChild<QLineEdit*>()) {
        QPalette CodeColours = Editor->palette();
        CodeColours.setColor(QPalette::Disabled, QPalette::Text, Style::Color("TextStrong").ToQColor());
        Editor->setPalette(CodeColours);
    }
    HZBOutTime = Row{
        Controls::Label(FText{"ShareConfirm", "Days", "有效天数"}), NMBOutTime, BTNSet_3, BTNSet_7,
        Stretch{}}.ToWidget();
    auto* Waiting = new UTextBlock(FText{"ShareConfirm", "Waiting", "正在生成分享码…"}, EFontSize::Body, "TextMuted");
    Waiting->SetJustification(Qt::AlignCenter);
    WTSPanel->AddChild(Column{HZBOutTime, TBXShareCode}.ToWidget());
    WTSPanel->AddChild(Waiting);
    const LayoutItem Body = Column{
        IMGThumbnail, TBKTitleName,         TBKOutTime,
        WTSPanel,     Space(Style::Grid()), Row{Stretch{}, BTNCancel, BTNCopy, BTNConfirm},
    };
    SetDialogContent(TBKShareType, Body, DialogSize);
}

void UShareConfirmView::NativeInit()
{
    NMBOutTime->OnNumberChange.Bind(this, [this](UNumberWidget*, float Value, ETextCommit) { OutTimeOnChange(Value); });
    BTNSet_3->setObjectName("Set_3");
    BTNSet_3->OnClick(this, [this] { SetOnClick(3); });
    BTNSet_7->setObjectName("Set_7");
    BTNSet_7->OnClick(this, [this] { SetOnClick(7); });
    for (auto [Button, Name] :
         {std::pair{BTNConfirm, "Confirm"}, std::pair{BTNCopy, "Copy"}, std::pair{BTNCancel, "Cancel"}}) {
        Button->setObjectName(Name);
        Button->OnClickEvent.Bind(this, &UShareConfirmView::ButtonOnClick);
    }
    {
        const QSignalBlocker Quiet(NMBOutTime);
        NMBOutTime->SetValue(static_cast<float>(DefaultOutTime));
    }
    _WriteTexts(DefaultOutTime, false);
}

void UShareConfirmView::NativeShow(FVector2D /*Position*/)
{
    WTSPanel->SetActiveWidgetIndex(0);
    TBXShareCode->setEnabled(true);
    HZBOutTime->SetShown(true);
    BTNCopy->SetShown(false);
    BTNConfirm->SetShown(true);
}

void UShareConfirmView::ShowFor(const QString& FileID, const QString& Name,
                                const std::shared_ptr<UTexture2D>& Thumbnail)
{
    ++ShowingCount;
    ShareFileID = FileID;
    ShareCode.clear();
    TBXShareCode->SetText({});
    TBXShareCode->SetShown(false);
    TBKTitleName->SetText(Name);
    IMGThumbnail->SetPicture(Thumbnail ? FPicture(Thumbnail->ToImage()) : FPicture());
    NativeShow({});
    _WriteTexts(NMBOutTime->GetIntValue(), false);
}

void UShareConfirmView::_WriteTexts(int Days, bool bShared)
{
    TBKShareType->SetText(bShared ? ShareResTitle : ShareShowTitle);
    if (Days < 1)
        TBKOutTime->SetText(NoTimeTemplate);
    else
        TBKOutTime->SetText(QDateTime::currentDateTime().addDays(Days).toString(OutTimeTemplate));
}

void UShareConfirmView::OutTimeOnChange(float Value)
{
    _WriteTexts(static_cast<int>(std::floor(Value + 0.5f)), false);
}

void UShareConfirmView::SetOnClick(int Days)
{
    {
        const QSignalBlocker Quiet(NMBOutTime);
        NMBOutTime->SetValue(static_cast<float>(Days));
    }
    _WriteTexts(Days, false);
}

void UShareConfirmView::ButtonOnClick(UButtonBaseWidget* Button)
{
    if (Button == BTNConfirm) {
        if (!IsNumeric(ShareFileID)) {
            Log(ELogLevel::Error, ShareFileID);
            return;
        }
        const int Days = NMBOutTime->GetIntValue();
        USolutionModule::Get()
            ->RenderShare(static_cast<int>(ShareFileID.toDouble()), Days)
            .Bind(this, [this, Showing = ShowingCount](NetResponse& Reply) { ShareCallback(Reply, Showing); });
        WTSPanel->SetActiveWidgetIndex(PageWaiting);
    } else if (Button == BTNCopy) {
        QGuiApplication::clipboard()->setText(ShareCode);
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::CopyOK);
    } else if (Button == BTNCancel) {
        UBaseMainView::Get()->ClosePopup(GetPopupType());
    }
}

void UShareConfirmView::ShareCallback(NetResponse& Reply, int Showing)
{
    if (Showing != ShowingCount)
        return;
    WTSPanel->SetActiveWidgetIndex(0);
    if (Reply.ErrCode != 0) {
        if (!Reply.ErrMsg.isEmpty())
            AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    ShareCode = JsonUtil::FindString(Reply.Json, "share_code").value_or("");
    if (ShareCode.isEmpty()) {
        Log(ELogLevel::Error, QString::fromStdString(Reply.Json.dump()));
        return;
    }
    TBXShareCode->setEnabled(false);
    TBXShareCode->SetShown(true);
    HZBOutTime->SetShown(false);
    BTNCopy->SetShown(true);
    BTNConfirm->SetShown(false);
    _WriteTexts(NMBOutTime->GetIntValue(), true);
    TBXShareCode->SetText(ShareCode);
}

// The share page.

UShareView::UShareView()
    : TBXCode(Controls::TextBox(FText{"ShareView", "CodeHint", "输入分享码"})),
      BTNOpen(Controls::PrimaryButton(FText{"ShareView", "Open", "打开"})),
      TLVContent(new UTilePanelWidget)
{
    TBXCode->setObjectName("ShareCodeBox");
    BTNOpen->bEnableRightMouse = true;
    BTNOpen->setToolTip(FText{"ShareView", "OpenTip", "右键点击可粘贴并打开"}.ToString());
    TLVContent->SetEntryClass<UShareContentView>();
    TLVContent->SetEntryWidth(TileWidth);
    TLVContent->SetEntryHeight(TileHeight);
    TLVContent->SetEntrySpacing(Style::Grid());
    TLVContent->SelectionMode = ESelectionMode::None;
    TLVContent->setObjectName("ShareTiles");
    TLVContent->SetEmptyNotice("share-2", FText{"ShareView", "Empty", "打开过的分享会列在这里"});
    LayoutItem(Column{Row{Fill{TBXCode}, BTNOpen}, Controls::Heading(FText{"ShareView", "Opened", "打开过的分享"}),
                      Fill{TLVContent}}
                   .Padding(Style::Grid()))
        .AttachTo(this);
    bCanResize = true;
}

void UShareView::NativeInit()
{
    BTNOpen->setObjectName("Open");
    BTNOpen->OnClickEvent.Bind(this, &UShareView::OpenOnClick);
    TBXCode->OnTextCommit.Bind(this, [this](UTextBoxWidget*, const QString&, ETextCommit Kind) {
        if (Kind == ETextCommit::OnEnter)
            OpenOnClick(nullptr);
    });
    TLVContent->OwnView = this;
    RefreshList();
}

void UShareView::RefreshList()
{
    TLVContent->SetListItems(USolutionModule::Get()->ShareList);
    TLVContent->RegenerateAllEntries();
}

void UShareView::OpenOnClick(UButtonBaseWidget* Button)
{
    QString Code = TBXCode->GetText();
    if (Button && !Button->bLeftButtonDown)
        Code = QGuiApplication::clipboard()->text();
    // A code holds no white space, so what stands round it is only how it was copied or typed: a message's line
    // break, a space after the last letter. Inside the code a space still makes it no code.
    Code = Code.trimmed();
    if (Code != TBXCode->GetText())
        TBXCode->SetText(Code);
    if (!IsShareCode(Code)) {
        AViewHUD::Get()->ShowWaftMessage(EWaftMessageType::ShareCodeError);
        return;
    }
    OpenShare(Code, true);
}

// Each reply keeps the code and flag of its own request, so two quick opens cannot mix.
void UShareView::OpenShare(const QString& Code, bool bAddRecord)
{
    USolutionModule::Get()->RenderShareView(Code).Bind(
        this, [this, Code, bAddRecord](NetResponse& Reply) { OpenOnCallback(Reply, Code, bAddRecord); });
}

void UShareView::OpenOnCallback(NetResponse& Reply, const QString& Code, bool bAddRecord)
{
    if (Reply.ErrCode != 0) {
        if (!Reply.ErrMsg.isEmpty())
            AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    const Json* Files = JsonUtil::FindObject(Reply.Json, "files");
    const QString Data = Files ? JsonUtil::FindString(*Files, "file").value_or("") : QString();
    if (Data.isEmpty()) {
        Log(ELogLevel::Error, QString::fromStdString(Reply.Json.dump()));
        return;
    }
    const QString FileId = JsonUtil::FindString(*Files, "file_id").value_or("");
    const QString Logo = JsonUtil::FindString(*Files, "logo").value_or("");
    const QString Name = JsonUtil::FindString(*Files, "name").value_or("");
    USolutionModule* Solution = USolutionModule::Get();
    // A share that is refused is not remembered.
    if (!Solution->CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::OpenShare, .Name = Name, .FileId = FileId, .Data = Data})))
        return;
    if (bAddRecord)
        Solution->AddShare(Code, FileId, Logo);
    else
        Solution->UpdateShare(Code, Logo);
}

// A remembered share.

UShareContentView::UShareContentView()
    : IMGIcon(NewSolutionPicture(TilePictureHeight)),
      TBKCode(new UBaseTextBlockWidget({}, EFontSize::Small, "TextMuted")),
      BDRPanel(new UBaseBorderWidget({}, Column{IMGIcon, TBKCode}.Padding(Style::Grid()).Spacing(Style::Grid(0.5))))
{
    BDRPanel->setObjectName("Panel");
    SetContent(BDRPanel);
}

void UShareContentView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnObject = GetListItem<USolutionShareObject>();
    OwnView = GetOwnView<UShareView>();
    if (!OwnObject || !OwnView) {
        Log(ELogLevel::Error, "no OwnObject or no OwnView");
        return;
    }
    setObjectName("Share:" + OwnObject->ShareCode);
    BDRPanel->setToolTip(OwnObject->Note);
    TBKCode->SetText(OwnObject->ShareCode);
    // A recycled tile never shows the picture of the share it showed before.
    IMGIcon->SetPicture({});
    if (OwnObject->LogoTexture) {
        IMGIcon->SetPicture(OwnObject->LogoTexture->ToImage());
        return;
    }
    if (OwnObject->Logo.isEmpty())
        return;
    UResourceModule::Get()
        ->Load(EResourceKind::Texture, OwnObject->Logo, FResourceTextureOption{})
        .Bind(this,
              [this, Loaded = std::weak_ptr(OwnObject)](UResourceLoadBase& Request) { IconOnLoad(Request, Loaded); });
}

void UShareContentView::IconOnLoad(UResourceLoadBase& Request, const std::weak_ptr<USolutionShareObject>& Loaded)
{
    const std::shared_ptr<USolutionShareObject> Record = Loaded.lock();
    const std::shared_ptr<UTexture2D> Texture = Request.GetTexture();
    if (!Record || !Texture)
        return;
    Record->LogoTexture = Texture;
    if (Record == OwnObject)
        IMGIcon->SetPicture(Texture->ToImage());
}

void UShareContentView::CustomClick()
{
    if (OwnObject && OwnView)
        OwnView->OpenShare(OwnObject->ShareCode, false);
}

void UShareContentView::RightClick()
{
    if (!OwnObject)
        return;
    ShowMenu({.Type = EViewMenuListType::Share, .UserData = OwnObject})
        .Bind(this, &UShareContentView::MenuListOnCallback);
}

void UShareContentView::MenuListOnCallback(UMenuListView& Menu)
{
    const auto* Held = Menu.GetUserData<std::shared_ptr<USolutionShareObject>>();
    const std::shared_ptr<USolutionShareObject> Share = Held ? *Held : nullptr;
    if (!Share)
        return;
    if (Menu.GetChosenID() == "Remark") {
        ShowConfirm(EViewConfirmType::ShareRemark, {{"name", Share->Note}}, Share)
            .Bind(this, &UShareContentView::RemarkOnConfirm);
    } else if (Menu.GetChosenID() == "Delete") {
        // The entry that was clicked, and no other share of the same solution.
        USolutionModule::Get()->DeleteShare(Share->Guid);
        if (OwnView)
            OwnView->RefreshList();
    }
}

void UShareContentView::RemarkOnConfirm(UConfirmView& Confirm, bool& /*bClose*/)
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return;
    const auto* Held = Confirm.GetUserData<std::shared_ptr<USolutionShareObject>>();
    if (!Held || !*Held)
        return;
    (*Held)->Note = Confirm.GetText();
    USolutionModule::Get()->SaveShareList();
    if (OwnObject == *Held)
        BDRPanel->setToolTip((*Held)->Note);
}
