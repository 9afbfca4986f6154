#include "ViewBase/Setting/SettingView.h"

#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "ModuleBase/User/UserHelper.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Brand.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/InputKeySelector.h"

#include <QApplication>

namespace {

constexpr float SoftwareTitleWidth = 160;

bool IsShareMode()
{
    return UserHelper::Get() && UserHelper::Get()->bShareMode;
}

// Mouse buttons click and drag in the scene: they cannot stand for an action. Nor can a button without a name.
bool IsRefusedKey(const FKey& Key)
{
    static const FKey Refused[] = {EKeys::LeftMouseButton, EKeys::RightMouseButton, EKeys::MiddleMouseButton,
                                   FKey{"ThumbMouseButton"}, FKey{"ThumbMouseButton2"}};
    return std::ranges::find(Refused, Key) != std::end(Refused);
}

UButtonTextWidget* NewTab(const char* Key, const char* Name)
{
    UButtonTextWidget* Tab = Controls::TabButton(FText{"Setting", Key, Name});
    Tab->EventKey = Key;
    return Tab;
}

} // namespace

USettingKeyView::USettingKeyView() : TBKName(Controls::Label({})), IKSValue(new UInputKeySelector)
{
    Row{Fill{TBKName}, IKSValue}.Padding(Style::Grid(), 0).AttachTo(this);
    setFixedHeight(Style::Size("RowHeight"));
    IKSValue->OnKeySelected.Bind(this, &USettingKeyView::KeyOnSelect);
}

void USettingKeyView::InitKey(USettingView* Owner, const FText& Name, EInputActionType Action,
                              std::shared_ptr<FInputKeyChord> InChord)
{
    OwnerPage = Owner;
    TBKName->SetText(Name);
    Actions = {Action};
    Chord = InChord ? std::move(InChord) : std::make_shared<FInputKeyChord>();
    ShowChord();
}

void USettingKeyView::ShowChord()
{
    bWritingSelector = true;
    IKSValue->SetSelectedKey(*Chord);
    bWritingSelector = false;
}

void USettingKeyView::SetKey(const std::shared_ptr<const FInputKeyChord>& NewChord)
{
    *Chord = NewChord ? *NewChord : FInputKeyChord{};
    ShowChord();
}

void USettingKeyView::KeyOnSelect(const FInputChord& Selected)
{
    if (bWritingSelector)
        return;
    if (Selected.Key == FKey{"BackSpace"})
        return SetKey(nullptr);
    if (!Selected.Key.IsValid() || IsRefusedKey(Selected.Key))
        return ShowChord();
    const Qt::KeyboardModifiers Held = QApplication::queryKeyboardModifiers();
    const auto NewChord = std::make_shared<FInputKeyChord>(
        FInputKeyChord{Selected.Key, Held.testFlag(Qt::ShiftModifier), Held.testFlag(Qt::ControlModifier),
                       Held.testFlag(Qt::AltModifier)});
    // What the selector saw when the key went down, in case the modifiers have been let go since.
    NewChord->bShift = NewChord->bShift || Selected.bShift;
    NewChord->bCtrl = NewChord->bCtrl || Selected.bCtrl;
    NewChord->bAlt = NewChord->bAlt || Selected.bAlt;
    if (*NewChord == *Chord)
        return ShowChord();
    if (OwnerPage)
        OwnerPage->ClearSameKey(this, *NewChord);
    SetKey(NewChord);
}

USettingPixelView::USettingPixelView() : BTNWork(Controls::PlainButton({"Setting", "PixelWork", "在浏览器中查看"}))
{
    BTNWork->EventKey = "Work";
    BTNWork->setToolTip(FText{"Setting", "PixelTip", "在浏览器中打开实时画面，同一网络中的客户也可打开"}.ToString());
    BTNWork->OnClickEvent.Bind(this, [](UButtonBaseWidget*) { USettingModule::Get()->StartPixel(); });
    Row{BTNWork, Stretch{}}.AttachTo(this);
}

USettingView::USettingView()
    : BTNSoftware(NewTab("Software", "软件")),
      BTNKeyboard(NewTab("Keyboard", "快捷键")),
      BTNAbout(NewTab("About", "关于")),
      WSTPanel(nullptr),
      HZBWork(nullptr),
      VCBKeyboard(new UVerticalBox(0)),
      VCBAbout(new UVerticalBox(Style::Grid())),
      TBKAbout(new UTextBlock({}, EFontSize::Body, "TextSoft")),
      BTNApply(Controls::PlainButton({"Setting", "Apply", "应用"})),
      BTNConfirm(Controls::PrimaryButton({"Setting", "Confirm", "确定"}))
{
    TitleWidth = SoftwareTitleWidth;
    VCBAbout->AddChild(Column{
        Space(Style::Grid(3)), Align{Qt::AlignHCenter, Brand::NewWordmark(40, 28)},
        Align{Qt::AlignHCenter,
              TBKAbout}}.ToWidget());
    WSTPanel = new UWidgetSwitcher{new UScrollBox(VCBParamPanel), new UScrollBox(VCBKeyboard), VCBAbout};
    HZBWork = Row{Stretch{}, BTNApply, BTNConfirm}.ToWidget();

    Column{
        Row{BTNSoftware, BTNKeyboard, BTNAbout, Stretch{}}.Spacing(Style::Grid(0.5)),
        NewDivider(),
        Fill{WSTPanel},
        HZBWork,
    }
        .Padding(Style::Grid(2))
        .AttachTo(this);
}

QString USettingView::AboutText()
{
    const FVersion& Version = UMainGameInstance::Get()->AppVersion;
    QString Branch = Version.Branch;
    const QString Number = QString("%1.%2.%3").arg(Version.Major).arg(Version.Minor).arg(Version.Patch);
    // A build of no branch has nothing to put between the parentheses.
    const QString Suffix = Branch.isEmpty() ? QString() : "(" + Branch.replace(u'+', u'/') + ")";
    return FText{"About", "txt_1", "版本: "}.ToString() + Number + Suffix;
}

void USettingView::NativeInit()
{
    BTNApply->EventKey = "Apply";
    BTNConfirm->EventKey = "Confirm";
    for (UButtonBaseWidget* Tab : {BTNSoftware, BTNKeyboard, BTNAbout})
        Tab->OnClickEvent.Bind(this, [this](UButtonBaseWidget* Clicked) { PanelOnClick(Clicked); });
    for (UButtonBaseWidget* Button : {BTNApply, BTNConfirm})
        Button->OnClickEvent.Bind(this, &USettingView::ApplyOnClick);
    if (!SelectedTab) {
        SelectedTab = BTNSoftware;
        BTNSoftware->SetSelected(true);
    }
    TBKAbout->SetText(AboutText());
    BTNKeyboard->SetShown(!IsShareMode());
}

void USettingView::NativeShow()
{
    ShowSelectPanel();
}

bool USettingView::PanelOnClick(UButtonBaseWidget* Tab)
{
    if (Tab) {
        if (SelectedTab)
            SelectedTab->SetSelected(false);
        SelectedTab = Tab;
        Tab->SetSelected(true);
    }
    return ShowSelectPanel();
}

bool USettingView::ShowSelectPanel()
{
    if (SelectedTab == BTNSoftware) {
        _ShowSoftware();
    } else if (SelectedTab == BTNKeyboard) {
        _ShowKeyboard();
    } else if (SelectedTab == BTNAbout) {
        HZBWork->SetShown(false);
        WSTPanel->SetActiveWidget(VCBAbout);
    } else {
        Log(ELogLevel::Error, "no settings tab");
        return false;
    }
    return true;
}

void USettingView::_ShowSoftware()
{
    HZBWork->SetShown(true);
    WSTPanel->SetActiveWidgetIndex(0);
    USettingModule* Settings = USettingModule::Get();
    Settings->LoadSoftwareParam();
    ParamValueList Params = Settings->GetSoftwareParamList();
    // A viewer has no work of its own to insert.
    if (IsShareMode())
        Params.resize(3);
    BuildParamValueList(Params);
    UVerticalBox* PixelBox = AddGroup(PixelGroupName);
    auto* PixelView = PixelBox->AddChild(new USettingPixelView);
    PixelView->setContentsMargins(ValuePadding);
}

void USettingView::_ShowKeyboard()
{
    HZBWork->SetShown(true);
    WSTPanel->SetActiveWidgetIndex(1);
    VCBKeyboard->ClearChildren();
    KeyViewMap.clear();
    const FInputKeyChordMap& Bindings = USettingModule::Get()->KeyChordMap;
    for (const auto& [Action, Row] : UInputModule::Get()->GetSettingMap()) {
        const QString Name = Row.ShowName.ToString();
        if (Name.isEmpty())
            continue;
        if (USettingKeyView* const* Entry = FindValue(KeyViewMap, Name)) {
            (*Entry)->AddAction(Action);
            continue;
        }
        // The entry edits a copy, so that nothing changes before Apply.
        auto Chord = std::make_shared<FInputKeyChord>(Row.GetDefaultChord());
        if (const std::shared_ptr<FInputKeyChord>* Bound = FindValue(Bindings, Action))
            *Chord = *Bound ? **Bound : FInputKeyChord{};
        auto* Entry = VCBKeyboard->AddChild(new USettingKeyView);
        Entry->InitKey(this, Row.ShowName, Action, std::move(Chord));
        KeyViewMap[Name] = Entry;
    }
}

void USettingView::ClearSameKey(USettingKeyView* Changed, const FInputKeyChord& Chord)
{
    for (const auto& [Name, Entry] : KeyViewMap)
        if (Entry != Changed && *Entry->GetChord() == Chord)
            Entry->SetKey(nullptr);
}

USettingKeyView* USettingView::FindKeyView(const QString& Name) const
{
    USettingKeyView* const* Entry = FindValue(KeyViewMap, Name);
    return Entry ? *Entry : nullptr;
}

void USettingView::ApplyOnClick(UButtonBaseWidget* Button)
{
    if (SelectedTab == BTNSoftware) {
        USettingModule::Get()->ApplySoftwareParam();
        UpdateAllValue();
    } else if (SelectedTab == BTNKeyboard) {
        FInputKeyChordMap Bindings;
        for (const auto& [Name, Entry] : KeyViewMap) {
            const std::shared_ptr<FInputKeyChord>& Chord = Entry->GetChord();
            for (const EInputActionType Action : Entry->GetActions())
                Bindings[Action] = Chord->Key.IsValid() ? Chord : nullptr;
        }
        USettingModule::Get()->ApplyKeyboard(Bindings);
    }
    if (Button == BTNConfirm)
        UBaseMainView::Get()->ClosePage(GetPageType());
}
