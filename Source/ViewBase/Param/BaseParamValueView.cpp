#include "ViewBase/Param/BaseParamValueView.h"

#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/Controls.h"

UBaseParamValueView::UBaseParamValueView()
    : BTNBack(Controls::SmallIconButton("undo-2", {"ParamValue", "Back", "恢复原值"})),
      SZBTitle(nullptr),
      TBKTitle(Controls::Label({})),
      TBKTitleUnit(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      ValueSlot(Row{}.Spacing(0).ToWidget())
{
    TBKTitleUnit->SetShown(false);
    SZBTitle = new USizeBox({100, 0}, Row{TBKTitle, TBKTitleUnit, Stretch{}}.Spacing(Style::Grid(0.5)));
    BTNBack->SetVisibility(EVisibility::Hidden);
    Row{SZBTitle, Fill{ValueSlot}, Align{Qt::AlignVCenter, BTNBack}}.Spacing(Style::Grid(0.5)).AttachTo(this);
    setMinimumHeight(Style::Size("ControlHeight"));
}

void UBaseParamValueView::SetValueContent(const LayoutItem& Content)
{
    Fill{Content}.AddTo(*static_cast<QBoxLayout*>(ValueSlot->layout()));
}

void UBaseParamValueView::InitView(IParamValueNotice* Notice, const FText& Name, float TitleWidth,
                                   const ParamValueList& Params)
{
    bInitialising = true;
    NoticeReceiver = Notice;
    TBKTitle->SetText(Name);
    SZBTitle->SetWidthOverride(TitleWidth);
    SetParamValueList(Params);
    InitValueType();
    NativeInit();
    RefreshShowValue(false);
    BTNBack->EventKey = "Back";
    BTNBack->OnClick(this, [this] { BackOnClick(); });
    bInitialising = false;
}

QString UBaseParamValueView::GetTitleText() const
{
    return TBKTitle->GetText();
}

QString UBaseParamValueView::GetTitleUnit() const
{
    return TBKTitleUnit->IsShown() ? TBKTitleUnit->GetText() : QString();
}

void UBaseParamValueView::SetTitleUnit(const QString& Unit)
{
    TBKTitleUnit->SetText(FText::FromString(Unit));
    TBKTitleUnit->SetShown(!Unit.isEmpty());
}

void UBaseParamValueView::BackOnClick()
{
    NativeBackValue();
}

void UBaseParamValueView::ShowBackButton(bool bAllApplied)
{
    if (!bCanBack)
        BTNBack->SetVisibility(EVisibility::Collapsed);
    else
        BTNBack->SetVisibility(bAllApplied ? EVisibility::Hidden : EVisibility::Visible);
}

void UBaseParamValueView::Report()
{
    if (!NoticeReceiver)
        return;
    const QPointer<UBaseParamValueView> Alive = this;
    if (ParamLinkageKeys::Contains(ParamKey))
        NoticeReceiver->NoticeValueLinkage(ParamKey, this);
    if (Alive && NoticeReceiver->bNoticeEnable && !bInitialising)
        NoticeReceiver->NoticeValueChange(ParamKey, this);
}
