#include "ViewBase/Framework/Confirm/ConfirmView.h"

#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr int MultiLineHeight = 96;
constexpr int LongestArgument = 80;

// A long name must not push the buttons out of the window.
StringMap<QString> Shorten(const StringMap<QString>& Arguments)
{
    StringMap<QString> Short;
    for (const auto& [Name, Text] : Arguments)
        Short[Name] = Text.size() > LongestArgument ? Text.left(LongestArgument) + "…" : Text;
    return Short;
}

bool IsEnter(const QEvent& Event)
{
    if (Event.type() != QEvent::KeyPress)
        return false;
    const auto& Key = static_cast<const QKeyEvent&>(Event);
    return (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) && !Key.isAutoRepeat();
}

FConfirmResult& NeverAnswered()
{
    static FConfirmResult Result;
    return Result;
}

} // namespace

FConfirmResult& ShowConfirm(EViewConfirmType Type, const StringMap<QString>& Arguments, std::any UserData)
{
    UBaseMainView* Main = UBaseMainView::Get();
    if (auto* Confirm = Main ? Cast<UConfirmView>(Main->ShowPopup(EViewPopupType::Confirm)) : nullptr)
        return Confirm->ShowConfirm(Type, Arguments, std::move(UserData));
    Log(ELogLevel::Error, "err_view_confirm");
    return NeverAnswered();
}

UConfirmView::UConfirmView()
    : TBKTitle(new UTextBlock({}, EFontSize::Title, "TextStrong")),
      TBKText(new UTextBlock),
      TXBText(Controls::TextBox()),
      TXBTextByMulti(Controls::MultiLineTextBox()),
      NMBValue(Controls::NumberBox()),
      WRBButtonPanel(new UHorizontalBox)
{
    bAutoPlace = false;
    TBKText->SetAutoWrap(true);
    TXBTextByMulti->SetLockSize({0, MultiLineHeight});
    for (UFieldWidget* Field : std::initializer_list<UFieldWidget*>{TXBText, NMBValue})
        Field->SetLockSize({0, Style::Size("RowHeight")});
    for (UTextBoxWidget* Box : {TXBText, TXBTextByMulti})
        Box->OnTextCommit.Bind(this, &UConfirmView::TextOnCommit);
    // The number box reports the end of a drag as it does Enter, and keeps silent when Enter changes nothing.
    NMBValue->installEventFilter(this);
    for (QWidget* Part : NMBValue->findChildren<QWidget*>())
        Part->installEventFilter(this);

    const LayoutItem Body =
        Column{
            TBKText,
            TXBText,
            TXBTextByMulti,
            NMBValue,
            Stretch{},
            Space(Style::Grid(2.5)),
            Row{Stretch{}, WRBButtonPanel},
        }
            .Spacing(0);
    SetDialogContent(TBKTitle, Body, {});
}

FConfirmResult& UConfirmView::ShowConfirm(EViewConfirmType Type, const StringMap<QString>& Arguments,
                                          std::any NewUserData)
{
    _Report(EViewConfirmButtonType::No);
    ++QuestionCount;
    const FViewConfirmSetting* Row = FindConfirmSetting(Type);
    if (!Row) {
        Log(ELogLevel::Error, EnumName(Type));
        Close();
        return NeverAnswered();
    }
    Setting = *Row;
    UserData = std::move(NewUserData);
    TBKTitle->SetText(Setting.Title);
    SetCanDismiss(!Setting.bNeedsAnswer);
    const bool bMessage = Setting.TextType == EViewConfirmTextType::Text;
    _FillBody(Setting.TextTemplate.Format(bMessage ? Shorten(Arguments) : Arguments));
    _FillButtons();
    SZBRoot->SetWidthOverride(Setting.ShowSize.width());
    SZBRoot->setMinimumHeight(Setting.ShowSize.height());
    UpdateShowType();
    _FocusInput();
    return OnResult;
}

QString UConfirmView::GetText() const
{
    const auto* Box = Cast<UTextBoxWidget>(_GetBody(Setting.TextType));
    return Box ? Box->GetText() : QString();
}

std::optional<QString> UConfirmView::GetName(bool& bClose) const
{
    QString Name = GetText().trimmed();
    AViewHUD* HUD = AViewHUD::Get();
    if (!Name.isEmpty()) {
        if (HUD)
            HUD->HideWaftMessage(EWaftMessageType::InputNull);
        return Name;
    }
    if (HUD)
        HUD->ShowWaftMessage(EWaftMessageType::InputNull);
    bNameRefused = true;
    bClose = false;
    return std::nullopt;
}

float UConfirmView::GetNumber() const
{
    return Setting.TextType == EViewConfirmTextType::Number ? NMBValue->GetValue() : 0;
}

UWidget* UConfirmView::_GetBody(EViewConfirmTextType TextType) const
{
    UWidget* const Bodies[] = {TBKText, TXBText, TXBTextByMulti, NMBValue};
    return Bodies[static_cast<int>(TextType)];
}

void UConfirmView::_FillBody(const QString& Text)
{
    // What was being typed for the last question ends here.
    setFocus();
    for (const auto& [TextType, Name] : EnumEntries<EViewConfirmTextType>())
        _GetBody(TextType)->SetShown(TextType == Setting.TextType);

    if (auto* Box = Cast<UTextBoxWidget>(_GetBody(Setting.TextType))) {
        Box->SetText(Text);
        Box->SetHintText(Setting.TextHint);
    } else if (Setting.TextType == EViewConfirmTextType::Number) {
        NMBValue->SetValue(static_cast<float>(Strings::LeadingNumber(Text)));
    } else {
        TBKText->SetText(Text);
    }
}

void UConfirmView::_FillButtons()
{
    WRBButtonPanel->ClearChildren();
    WRBButtonPanel->layout()->setSpacing(Setting.ButtonPadding.width());
    for (const EViewConfirmButtonType Type : Setting.ButtonList) {
        const FText Name = GetConfirmButtonName(Type);
        auto* Button = Type == Setting.CommitButton ? Controls::PrimaryButton(Name) : Controls::PlainButton(Name);
        // The answer that Enter must not give is the one that loses something.
        if (Setting.CommitButton == EViewConfirmButtonType::No && Type == Setting.ButtonList.back())
            Button->NameColor = Style::Color("Error");
        Button->setObjectName("Confirm" + EnumName(Type));
        Button->SetLockSize(
            {std::max(Setting.ButtonSize.width(), Button->sizeHint().width()), Setting.ButtonSize.height()});
        Button->OnClick(this, [this, Type] { _Answer(Type); });
        WRBButtonPanel->AddChild(Button);
    }
}

void UConfirmView::_FocusInput()
{
    if (Setting.TextType != EViewConfirmTextType::Text)
        _GetBody(Setting.TextType)->setFocus(Qt::TabFocusReason);
}

void UConfirmView::TextOnCommit(UTextBoxWidget* /*Box*/, const QString& /*Text*/, ETextCommit CommitMethod)
{
    if (CommitMethod == ETextCommit::OnEnter)
        _Commit();
}

void UConfirmView::keyPressEvent(QKeyEvent* Event)
{
    if (IsEnter(*Event))
        _Commit();
}

bool UConfirmView::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    if (!IsEnter(*Event))
        return false;
    _Commit();
    return true;
}

void UConfirmView::_Commit()
{
    if (Setting.CommitButton != EViewConfirmButtonType::No)
        _Answer(Setting.CommitButton);
}

void UConfirmView::_Answer(EViewConfirmButtonType Button)
{
    // A number that is being typed counts.
    setFocus();
    const FConfirmResult Handler = OnResult;
    const int Question = QuestionCount;
    bNameRefused = false;
    const bool bClose = _Report(Button);
    if (Question != QuestionCount || !IsShown())
        return;
    if (bClose) {
        bClosingOnRefusal = bNameRefused;
        Close();
        bClosingOnRefusal = false;
        return;
    }
    OnResult = Handler;
    _FocusInput();
}

bool UConfirmView::_Report(EViewConfirmButtonType Button)
{
    bool bClose = true;
    if (const FConfirmResult Handler = std::exchange(OnResult, {}); Handler.IsBound()) {
        Answer = Button;
        Handler.ExecuteIfBound(*this, bClose);
    }
    return bClose;
}

void UConfirmView::NativeClose()
{
    _Report(EViewConfirmButtonType::No);
    if (const AViewHUD* HUD = AViewHUD::Get(); HUD && !bClosingOnRefusal)
        HUD->HideWaftMessage(EWaftMessageType::InputNull);
}
