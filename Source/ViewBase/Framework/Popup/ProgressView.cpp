#include "ViewBase/Framework/Popup/ProgressView.h"

#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr FVector2D DialogSize{400, 0};

} // namespace

UProgressView::UProgressView()
    : TBKTitle(new UTextBlock({}, EFontSize::Title, "TextStrong")),
      TBKInfo(new UTextBlock({}, EFontSize::Body, "TextMuted")),
      PGBProcess(new UProgressBar),
      BTNCancel(Controls::PlainButton(FText{"ProgressView", "Cancel", "取消"}))
{
    BTNCancel->setObjectName("ProgressCancel");
    BTNCancel->SetShown(false);
    BTNCancel->OnClick(this, [this] { OnCancel.ExecuteIfBound(); });
    SetDialogContent(TBKTitle, Column{PGBProcess, TBKInfo, Row{Stretch{}, BTNCancel}}.Spacing(Style::Grid(1.5)),
                     DialogSize);
    SetCanDismiss(false);
}

void UProgressView::SetCancelable(bool bCancelable)
{
    BTNCancel->SetShown(bCancelable);
    if (!bCancelable)
        OnCancel.Unbind();
}

bool UProgressView::NativeOnEscape()
{
    if (BTNCancel->isHidden())
        return false;
    OnCancel.ExecuteIfBound();
    return true;
}

void UProgressView::Init(const FCaption& Title)
{
    TBKTitle->SetText(Title);
    SetCancelable(false);
    SetProgress(0, {});
}

void UProgressView::SetProgress(float Progress, const FCaption& Info)
{
    PGBProcess->SetPercent(Progress);
    TBKInfo->SetText(Info);
}
