#include "ViewBase/Login/LoadProgressView.h"

#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameMode.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Brand.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/ViewHUD.h"

namespace {

constexpr FVector2D BarSize{360, 0};
constexpr int LogoSize = 56;
constexpr int NameSize = 28;

FText GetStageName(std::uint8_t Progress)
{
    if (Progress < LoadProgress::Solution)
        return {"LoadProgress", "UserConfig", "正在读取个人配置…"};
    if (Progress < LoadProgress::Work)
        return {"LoadProgress", "Solution", "正在打开方案…"};
    return {"LoadProgress", "Work", "正在准备工作区…"};
}

EViewConfirmType GetQuestion(std::uint8_t Result)
{
    if (Result == LoadProgress::CacheFound)
        return EViewConfirmType::UseSolutionCache;
    return Result == LoadProgress::SolutionError ? EViewConfirmType::LoadSolutionError
                                                 : EViewConfirmType::LoadUserConfigError;
}

// False when the answer lets nothing go on.
bool GoOn(std::uint8_t Result, EViewConfirmButtonType Answer)
{
    AMainGameMode& GameMode = *AMainGameMode::Get();
    switch (Answer) {
    case EViewConfirmButtonType::Skip:
        GameMode.StartSolutionLoad(LoadStart::Solution);
        return true;
    case EViewConfirmButtonType::OpenSolutionCache:
        GameMode.StartSolutionLoad(LoadStart::RestoreCache);
        return true;
    case EViewConfirmButtonType::NewSolution:
        if (Result == LoadProgress::CacheFound) {
            GameMode.StartSolutionLoad(LoadStart::DiscardCache);
        } else {
            USolutionModule::ClearSolutionInfo();
            GameMode.ReloadLevel();
        }
        return true;
    case EViewConfirmButtonType::Logout:
        AViewHUD::Get()->OutForUserConfig(ESolutionNextType::Logout);
        // Should the server refuse, the question is still open.
        return false;
    default:
        return false;
    }
}

} // namespace

ULoadProgressView::ULoadProgressView()
    : PGBLoad(new UProgressBar),
      TBKStage(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      TBKPercent(new UTextBlock({}, EFontSize::Small, "TextMuted"))
{
    TBKPercent->SetJustification(Qt::AlignRight | Qt::AlignVCenter);
    auto* Bar = new USizeBox(BarSize, Column{PGBLoad, Row{Fill{TBKStage}, Fill{TBKPercent}}});
    const LayoutItem Content = Column{
        Stretch{},
        Row{Stretch{}, Brand::NewWordmark(LogoSize, NameSize), Stretch{}},
        Space(Style::Grid(5)),
        Align{Qt::AlignHCenter, Bar},
        Stretch{},
    };
    LayoutItem(new UBorder(FBrush::Themed("Window"), Content)).AttachTo(this);
    SetBlocksPointer(true);
    SetVisibility(EVisibility::Collapsed);
}

void ULoadProgressView::SetProgress(std::uint8_t Progress)
{
    SetShown(Progress != LoadProgress::Done);
    if (Progress >= LoadProgress::UserConfigError)
        return _Ask(Progress);
    PGBLoad->SetPercent(static_cast<float>(Progress) / LoadProgress::Done);
    TBKStage->SetText(GetStageName(Progress));
    TBKPercent->SetText(QString("%1%").arg(Progress));
}

// A question that another dialog pushes away comes back. No answer must be guessed: one deletes unsaved work.
void ULoadProgressView::_Ask(std::uint8_t Result)
{
    const auto OnAnswer = [this, Result](UConfirmView& Confirm, bool& /*bClose*/) {
        if (!GoOn(Result, Confirm.GetButtonType()))
            _Ask(Result);
    };
    UBaseMainView::Get()->WhenNoModalPopup(
        {this, [this, Result, OnAnswer] { ShowConfirm(GetQuestion(Result)).Bind(this, OnAnswer); }});
}
