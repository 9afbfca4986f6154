#include "ViewBase/Framework/Popup/ProgressView.h"

#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"

namespace {

constexpr FVector2D DialogSize{400, 0};

} // namespace

UProgressView::UProgressView()
    : TBKTitle(new UTextBlock({}, EFontSize::Title, "TextStrong")),
      TBKInfo(new UTextBlock({}, EFontSize::Body, "TextMuted")),
      PGBProcess(new UProgressBar)
{
    SetDialogContent(TBKTitle, Column{PGBProcess, TBKInfo}.Spacing(Style::Grid(1.5)), DialogSize);
    SetCanDismiss(false);
}

void UProgressView::Init(const FCaption& Title)
{
    TBKTitle->SetText(Title);
    SetProgress(0, {});
}

void UProgressView::SetProgress(float Progress, const FCaption& Info)
{
    PGBProcess->SetPercent(Progress);
    TBKInfo->SetText(Info);
}
