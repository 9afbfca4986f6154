#include "ViewBase/Param/ParamValueNumberViews.h"

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ViewBase/Widget/AnglePanelWidget.h"
#include "ViewBase/Widget/Controls.h"

namespace {

// Closer than this, two stored components are one.
constexpr double WriteTolerance = 0.0001;
// Closer than this, the objects agree on an axis.
constexpr double MixedTolerance = 0.001;

int RoundHalfUp(float Value)
{
    return static_cast<int>(std::floor(Value + 0.5f));
}

void ApplyLimit(UNumberWidget& Number, const FParamSettingLimit& Limit, float Scale)
{
    Number.SetLimitValue(Limit.bHasMin, Limit.MinValue * Scale, Limit.bHasMax, Limit.MaxValue * Scale);
    Number.SetFractionalDigits(static_cast<std::uint8_t>(std::clamp(Limit.Digits, 0, 6)));
}

// The combo and option editors show a stored index one frame late, once the delayed calls have run.
void AfterFrame(UWidget* Owner, std::function<void()> Call)
{
    if (UDelayCallModule* DelayCalls = UDelayCallModule::Get())
        DelayCalls->NewDelayCall(Delay::Frames(0)).Delegate.Bind(Owner, std::move(Call));
    else
        Call();
}

} // namespace

UParamValueFloatView::UParamValueFloatView() : NMBValue(Controls::NumberBox(2))
{
    SetValueContent(NMBValue);
}

void UParamValueFloatView::NativeInit()
{
    NMBValue->EventKey = "Value";
    NMBValue->OnNumberChange.Bind(this, &UParamValueFloatView::NumberOnChange);
    NMBValue->bHaveChangeCommit = bHaveChangeCommit;
    for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(ParamKey)) {
        if (const auto* Scale = Setting->As<FParamSettingScale>())
            ValueScale = Scale->Scale;
        else if (const auto* Limit = Setting->As<FParamSettingLimit>())
            ApplyLimit(*NMBValue, *Limit, ValueScale);
        else if (const auto* Unit = Setting->As<FParamSettingUnit>())
            NMBValue->SetUnit(Unit->Unit.ToString());
    }
}

void UParamValueFloatView::NativeUpdateValue()
{
    if (bMultiValue)
        NMBValue->SetMixedValue();
    else
        NMBValue->SetValue(ShowValue * ValueScale);
}

void UParamValueFloatView::NumberOnChange(UNumberWidget* /*Widget*/, float Value, ETextCommit Kind)
{
    if (bUpdating)
        return;
    if (Kind == ETextCommit::OnCleared)
        return RefreshShowValue(true);
    const float Stored = Value / ValueScale;
    for (const std::shared_ptr<FParamValueFloat>& Param : std::vector(ParamValueList))
        if (Param->Value != Stored)
            WriteValue(Param, Stored, false);
    RefreshShowValue(Kind == ETextCommit::Default);
    if (AnglePanelWidget && !bAngleChanging)
        AnglePanelWidget->SetAngle(ShowValue);
}

void UParamValueFloatView::SetAnglePanel(UAnglePanelWidget* Dial)
{
    AnglePanelWidget = Dial;
    if (!Dial)
        return;
    Dial->OnValueChange.Bind(this, &UParamValueFloatView::AngleOnChange);
    Dial->SetAngle(bMultiValue ? static_cast<float>((Dial->ValueRange.x + Dial->ValueRange.y) / 2) : ShowValue);
}

void UParamValueFloatView::AngleOnChange(float Angle, bool bMoving)
{
    bAngleChanging = true;
    NumberOnChange(NMBValue, Angle * ValueScale, bMoving ? ETextCommit::Default : ETextCommit::OnEnter);
    bAngleChanging = false;
}

void UParamValueFloatView::NativeBackValue()
{
    TParamValueView::NativeBackValue();
    if (AnglePanelWidget)
        AnglePanelWidget->SetAngle(ShowValue);
}

UParamValueFloatComboView::UParamValueFloatComboView() : CBXValue(Controls::ComboBox())
{
    SetValueContent(CBXValue);
}

void UParamValueFloatComboView::NativeInit()
{
    CBXValue->EventKey = "Value";
    CBXValue->OnSelectChange.Bind(this, [this](UComboBoxWidget*, const FComboOption&, ESelectInfo Cause) {
        // A selection by code only shows a value; writing it back would change nothing but the undo history.
        if (Cause != ESelectInfo::Direct)
            ComboOnSelect();
    });
    for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(ParamKey))
        if (const auto* Options = Setting->As<FParamSettingOptions>()) {
            QStringList Texts;
            for (const FText& Option : Options->Options)
                Texts << Option.ToString();
            CBXValue->SetOptions(Texts, {});
        }
}

void UParamValueFloatComboView::NativeUpdateValue()
{
    if (bMultiValue)
        return CBXValue->SetSelectIndex(-1);
    AfterFrame(this, [this] {
        const bool bWasUpdating = std::exchange(bUpdating, true);
        CBXValue->SetSelectIndex(RoundHalfUp(ShowValue));
        bUpdating = bWasUpdating;
    });
}

void UParamValueFloatComboView::ComboOnSelect()
{
    if (bUpdating)
        return;
    const int Index = CBXValue->GetSelectIndex();
    if (Index < 0)
        return;
    for (const std::shared_ptr<FParamValueFloat>& Param : std::vector(ParamValueList))
        WriteValue(Param, static_cast<float>(Index), false);
    RefreshShowValue(false);
}

UParamValueFloatDirectView::UParamValueFloatDirectView() : WRBValue(new UWrapBox(Style::Grid(0.5)))
{
    SetValueContent(WRBValue);
}

void UParamValueFloatDirectView::NativeInit()
{
    for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(ParamKey)) {
        const auto* Options = Setting->As<FParamSettingOptions>();
        if (!Options)
            continue;
        WRBValue->ClearChildren();
        WRBValue->setContentsMargins(static_cast<int>(InnerPaddingLeft), 0, 0, 0);
        OptionButtonList.clear();
        SelectOption = nullptr;
        for (const FText& Option : Options->Options) {
            UButtonTextWidget* Button = Controls::TabButton(Option);
            Button->EventKey = Option.ToString();
            Button->OnClickEvent.Bind(
                this, [this](UButtonBaseWidget* Clicked) { OptionOnClick(static_cast<UButtonTextWidget*>(Clicked)); });
            OptionButtonList.push_back(WRBValue->AddChild(Button));
        }
    }
}

void UParamValueFloatDirectView::Deselect()
{
    if (SelectOption)
        SelectOption->SetSelected(false);
    SelectOption = nullptr;
}

void UParamValueFloatDirectView::NativeUpdateValue()
{
    if (bMultiValue)
        return Deselect();
    AfterFrame(this, [this] {
        Deselect();
        const int Index = RoundHalfUp(ShowValue);
        if (Index < 0 || Index >= std::ssize(OptionButtonList))
            return;
        SelectOption = OptionButtonList[Index];
        SelectOption->SetSelected(true);
    });
}

void UParamValueFloatDirectView::OptionOnClick(UButtonTextWidget* Button)
{
    if (bUpdating)
        return;
    const auto Found = std::ranges::find(OptionButtonList, Button);
    if (Found == OptionButtonList.end())
        return;
    const auto Index = static_cast<float>(Found - OptionButtonList.begin());
    for (const std::shared_ptr<FParamValueFloat>& Param : std::vector(ParamValueList))
        WriteValue(Param, Index, false);
    RefreshShowValue(false);
}

template <class Param, int AxisCount>
TParamValueAxesView<Param, AxisCount>::TParamValueAxesView()
{
    static constexpr std::array<const char*, 3> Names{"X", "Y", "Z"};
    static constexpr std::array<const char*, 3> Colours{"AxisX", "AxisY", "AxisZ"};
    // Three numbers share what the title leaves: they stand close.
    auto* Axes = new UHorizontalBox(Style::Grid(0.5));
    for (int Axis = 0; Axis < AxisCount; ++Axis) {
        TBKNames[Axis] = new UTextBlock(QString(Names[Axis]), EFontSize::Small, Colours[Axis]);
        NMBValues[Axis] = Controls::NumberBox(1);
        NMBValues[Axis]->FieldStyle.Padding = {Style::Grid(0.5), 0, Style::Grid(0.25), 0};
        NMBValues[Axis]->TextFont = Style::Font(EFontSize::Small);
        NMBValues[Axis]->SynchronizeProperties();
        Axes->AddChild(Row{TBKNames[Axis], Fill{NMBValues[Axis]}}.Spacing(Style::Grid(0.25)).ToWidget());
        static_cast<QBoxLayout*>(Axes->layout())->setStretch(Axis, 1);
    }
    this->SetValueContent(Axes);
}

template <class Param, int AxisCount>
void TParamValueAxesView<Param, AxisCount>::NativeInit()
{
    static constexpr std::array<const char*, 3> Keys{"ValueX", "ValueY", "ValueZ"};
    for (int Axis = 0; Axis < AxisCount; ++Axis) {
        NMBValues[Axis]->EventKey = Keys[Axis];
        NMBValues[Axis]->OnNumberChange.Bind(this, &TParamValueAxesView::NumberOnChange);
        NMBValues[Axis]->bHaveChangeCommit = bHaveChangeCommit;
    }
    for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(this->ParamKey)) {
        if (const auto* Scale = Setting->As<FParamSettingScale>(); Scale && bScaled)
            ValueScale = Scale->Scale;
        else if (const auto* Limit = Setting->As<FParamSettingLimit>())
            for (UNumberWidget* Number : NMBValues)
                ApplyLimit(*Number, *Limit, ValueScale);
        else if (const auto* Size = Setting->As<FParamSettingSizeLabel>(); Size && AxisCount == 2) {
            TBKNames[0]->SetText(Size->LabelX);
            TBKNames[1]->SetText(Size->LabelY);
        } else if (const auto* Vector = Setting->As<FParamSettingVectorLabel>(); Vector && AxisCount == 3) {
            TBKNames[0]->SetText(Vector->LabelX);
            TBKNames[1]->SetText(Vector->LabelY);
            TBKNames[AxisCount - 1]->SetText(Vector->LabelZ);
        } else if (const auto* Unit = Setting->As<FParamSettingUnit>()) {
            // Two or three numbers side by side leave no room for a unit in each.
            this->SetTitleUnit(Unit->Unit.ToString());
        }
    }
}

template <class Param, int AxisCount>
void TParamValueAxesView<Param, AxisCount>::NativeUpdateValue()
{
    const auto& Params = this->ParamValueList;
    if (Params.size() <= 1) {
        for (int Axis = 0; Axis < AxisCount; ++Axis)
            NMBValues[Axis]->SetValue(static_cast<float>(this->ShowValue[Axis] * ValueScale));
        return;
    }
    const auto& First = Params.front()->Value;
    for (int Axis = 0; Axis < AxisCount; ++Axis) {
        const bool bMixed = std::ranges::any_of(
            Params, [&](const auto& Each) { return std::abs(Each->Value[Axis] - First[Axis]) >= MixedTolerance; });
        if (bMixed) {
            NMBValues[Axis]->SetMixedValue();
            continue;
        }
        NMBValues[Axis]->SetValue(static_cast<float>(First[Axis] * ValueScale));
        this->ShowValue[Axis] = First[Axis];
    }
}

template <class Param, int AxisCount>
void TParamValueAxesView<Param, AxisCount>::NumberOnChange(UNumberWidget* Widget, float Value, ETextCommit Kind)
{
    if (this->bUpdating)
        return;
    if (Kind == ETextCommit::OnCleared)
        return this->RefreshShowValue(true);
    const auto Found = std::ranges::find(NMBValues, Widget);
    if (Found != NMBValues.end()) {
        const auto Axis = Found - NMBValues.begin();
        for (const std::shared_ptr<Param>& Each : std::vector(this->ParamValueList)) {
            auto NewValue = Each->Value;
            NewValue[Axis] = Value / ValueScale;
            if (std::abs(NewValue[Axis] - Each->Value[Axis]) > WriteTolerance)
                this->WriteValue(Each, NewValue, false);
        }
    }
    this->RefreshShowValue(Kind == ETextCommit::Default);
}

template class TParamValueAxesView<FParamValueSize, 2>;
template class TParamValueAxesView<FParamValueVector, 3>;
