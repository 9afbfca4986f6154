#include "ViewBase/Param/ParamValueViews.h"

#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Param/ColorSwatchWidget.h"
#include "ViewBase/Widget/Controls.h"

UParamValueBoolView::UParamValueBoolView() : CKTValue(Controls::CheckBox())
{
    SetValueContent(Row{CKTValue, Stretch{}});
}

void UParamValueBoolView::NativeInit()
{
    CKTValue->EventKey = "Value";
    CKTValue->OnCheckEvent.Bind(this, [this](UCheckTextWidget*) { CheckOnChange(); });
}

void UParamValueBoolView::NativeUpdateValue()
{
    if (bMultiValue)
        CKTValue->SetCheckedState(ECheckBoxState::Undetermined);
    else
        CKTValue->SetIsChecked(ShowValue);
}

void UParamValueBoolView::CheckOnChange()
{
    if (bUpdating)
        return;
    bMultiValue = false;
    const bool bChecked = CKTValue->GetCheckedState() == ECheckBoxState::Checked;
    for (const std::shared_ptr<FParamValueBool>& Param : std::vector(ParamValueList))
        WriteValue(Param, bChecked, true);
    RefreshShowValue(false);
}

UParamValueStringView::UParamValueStringView() : TXBValue(Controls::TextBox())
{
    SetValueContent(TXBValue);
}

void UParamValueStringView::NativeInit()
{
    TXBValue->EventKey = "Value";
    TXBValue->OnTextCommit.Bind(
        this, [this](UTextBoxWidget*, const QString& Text, ETextCommit Kind) { TextOnCommit(Text, Kind); });
    for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(ParamKey))
        if (const auto* Hint = Setting->As<FParamSettingHint>())
            TXBValue->SetHintText(Hint->HintText);
}

void UParamValueStringView::NativeUpdateValue()
{
    TXBValue->SetText(bMultiValue ? MultiSignText : FText::FromString(ShowValue));
}

void UParamValueStringView::TextOnCommit(const QString& Text, ETextCommit Kind)
{
    if (bUpdating)
        return;
    // Passing through a field that stands for several different texts leaves them as they are.
    if (bMultiValue && !TXBValue->IsEdited())
        return;
    bMultiValue = false;
    for (const std::shared_ptr<FParamValueString>& Param : std::vector(ParamValueList))
        WriteValue(Param, Text, true);
    RefreshShowValue(Kind != ETextCommit::OnEnter && Kind != ETextCommit::OnUserMovedFocus);
}

UParamValueColorView::UParamValueColorView()
    : ColorValue(new UColorSwatchWidget),
      MultiText(new UTextBlock({"ParamValue", "MultiColor", "多种颜色"}, EFontSize::Small, "TextStrong"))
{
    MultiText->SetJustification(Qt::AlignCenter);
    MultiText->SetVisibility(EVisibility::HitTestInvisible);
    SetValueContent(Stack{ColorValue, MultiText});
    ColorValue->OnPress.Bind(this, [this] { return ValueOnChange(); });
}

void UParamValueColorView::NativeUpdateValue()
{
    ColorValue->SetColor(bMultiValue ? Colors::White : ShowValue);
    MultiText->SetVisibility(bMultiValue ? EVisibility::HitTestInvisible : EVisibility::Hidden);
    MultiText->SetColor(Style::Color("OnAccent"));
}

// The panel stands left of the floating page that holds the swatch, so that the page stays in sight.
void UParamValueColorView::PlaceBesideOpener(UBaseMainView& MainView, UBasePageView& Panel) const
{
    UFloatingPanelWidget* Frame = Panel.GetFloatingPanel();
    const QWidget* Opener = parentWidget();
    while (Opener && !Cast<UFloatingPanelWidget>(Opener))
        Opener = Opener->parentWidget();
    if (!Frame || !Opener || Opener == Frame)
        return;
    const FVector2D Anchor{MainView.ToViewPosition(Opener).x, MainView.ToViewPosition(ColorValue).y};
    Frame->Open(Anchor);
    Frame->Place(Frame->parentWidget()->rect());
}

bool UParamValueColorView::ValueOnChange()
{
    UBaseMainView* MainView = UBaseMainView::Get();
    if (!MainView)
        return true;
    MainView->ShowPage(EViewPageType::ColorPanel);
    UBasePageView* Page = MainView->FindPage(EViewPageType::ColorPanel);
    if (!Page)
        Page = MainView->NewPage(EViewPageType::ColorPanel);
    auto* Panel = Cast<UColorPanelView>(Page);
    if (!Panel)
        return true;
    const UWidget* Shown = Panel->GetFloatingPanel() ? static_cast<UWidget*>(Panel->GetFloatingPanel()) : Panel;
    if (Shown->GetVisibility() != EVisibility::Visible)
        return true;
    PlaceBesideOpener(*MainView, *Panel);

    // The panel gives the last editor back its colour before it takes this one's.
    Delegate<void(const FLinearColor&, std::uint8_t)>& Callback = Panel->SetColor(ShowValue);
    OpenColors.clear();
    for (const std::shared_ptr<FParamValueColor>& Param : ParamValueList)
        OpenColors[Param.get()] = Param->Value;
    Callback.Bind(this, &UParamValueColorView::ColorPanelOnCallback);
    return true;
}

void UParamValueColorView::ColorPanelOnCallback(const FLinearColor& Color, std::uint8_t State)
{
    constexpr std::uint8_t Restored = 0;
    constexpr std::uint8_t Confirmed = 1;
    if (State > 2)
        return;
    for (const std::shared_ptr<FParamValueColor>& Param : std::vector(ParamValueList)) {
        const auto Opened = OpenColors.find(Param.get());
        WriteValue(Param, State == Restored && Opened != OpenColors.end() ? Opened->second : Color, false);
    }
    if (State == Restored) {
        // Back where the pick began: there is nothing to report.
        bEditChanged = false;
        OpenColors.clear();
    }
    RefreshShowValue(State != Confirmed);
    if (State == Confirmed)
        OpenColors.clear();
}
