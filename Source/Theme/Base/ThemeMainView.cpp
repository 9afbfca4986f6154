#include "Theme/Base/ThemeMainView.h"

#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameMode.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/GameWindow.h"
#include "Theme/Base/PageSettings.h"
#include "ViewBase/Framework/Brand.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Login/LoadProgressView.h"

namespace {

constexpr int TopBarHeight = 48;

int TopBarPadding()
{
    return Style::Grid(1.5);
}
constexpr int LogoSize = 24;
// A floating page first appears below the bars of the work's overlay.
constexpr QMargins PageMargins{8, 56, 8, 8};
constexpr FVector2D CascadeStep{32, 32};

QString GetAppDisplay()
{
    QString Display;
    UTypeScriptChannelSolution::Get()->OnGetAppDisplay.ExecuteIfBound(Display);
    return Display;
}

} // namespace

UThemeMainView::UThemeMainView()
    : CVPViewport(new UCanvasPanel),
      Frame(new UUserWidget),
      CVPFloating(new UCanvasPanel),
      LoadCover(new ULoadProgressView),
      CVPPopupPoint(new UCanvasPanel),
      CVPPopupTip(new UCanvasPanel),
      CVPPopupModalCover(new UBorder),
      CVPPopupModal(new UCanvasPanel)
{
    IncreasingShowSize = CascadeStep;
    CVPPopupModalCover->SetBlocksPointer(true);
    CVPPopupModalCover->setFocusPolicy(Qt::ClickFocus);

    auto* Layers = new UCanvasPanel;
    for (UWidget* Layer : std::initializer_list<UWidget*>{Frame, CVPFloating, LoadCover, CVPPopupPoint, CVPPopupTip,
                                                          CVPPopupModalCover, CVPPopupModal})
        Layers->AddChild(Layer, FCanvasSlot::Filling());
    LayoutItem(Layers).AttachTo(this);
}

void UThemeMainView::NativeInit()
{
    UBaseMainView::NativeInit();
    BuildFrame().AttachTo(Frame);
    _RefreshButtons();
    UpdateSmallestWindow();
    SetMainShow(false);
    UStackModule::Get()->OnStackMove.Add(this, &UThemeMainView::_RefreshButtons);
    AMainGameMode::Get()->OnLoadProgress.Bind(this, &UThemeMainView::LoadProgressOnChange);
}

void UThemeMainView::LoadProgressOnChange(std::uint8_t Progress)
{
    LoadCover->SetProgress(Progress);
    if (Progress == LoadProgress::Done)
        SetMainShow(true);
}

void UThemeMainView::SetMainShow(bool bShow)
{
    UBaseMainView::SetMainShow(bShow);
    for (UWidget* Layer : std::initializer_list<UWidget*>{Frame, CVPFloating})
        Layer->SetVisibility(bShow ? EVisibility::SelfHitTestInvisible : EVisibility::Collapsed);
}

UWidget* UThemeMainView::NewTopBar(const LayoutItem& Left, const LayoutItem& Middle, const LayoutItem& Right)
{
    UWidget* LeftSide = TopBarLeft =
        Row{Brand::NewWordmark(LogoSize, Style::Size("FontTitle")), Space(Style::Grid()), Left, Stretch{}}.ToWidget();
    auto* TBKAppDisplay = new UTextBlock(GetAppDisplay(), EFontSize::Small, "TextFaint");
    UWidget* RightSide = TopBarRight = Row{Stretch{}, TBKAppDisplay, Right}.Spacing(Style::Grid(1.5)).ToWidget();
    TopBarMiddle = Middle.ToWidget();

    const LayoutItem Content =
        Row{Fill{LeftSide}, Align{Qt::AlignVCenter, TopBarMiddle}, Fill{RightSide}}.Padding(TopBarPadding(), 0);
    UBorder* Bar = NewPanel(Column{Fill{Content}, NewDivider()}.Spacing(0));
    Bar->setFixedHeight(TopBarHeight);
    return Bar;
}

QSize UThemeMainView::GetReadableSize() const
{
    if (!TopBarLeft || !TopBarMiddle || !TopBarRight)
        return {};
    // The layouts keep the hints of their last pass, which may come before the buttons that the work offers.
    for (UWidget* Part : {TopBarLeft, TopBarMiddle, TopBarRight})
        if (QLayout* Layout = Part->layout())
            Layout->invalidate();
    const int Side = std::max(TopBarLeft->sizeHint().width(), TopBarRight->sizeHint().width());
    // Both sides as wide as the wider one, the two gaps of the row beside the middle, and the padding at the ends.
    return {2 * (Side + Style::Grid() + TopBarPadding()) + TopBarMiddle->sizeHint().width(), TopBarHeight};
}

void UThemeMainView::UpdateSmallestWindow()
{
    if (GameWindow* Window = Cast<GameWindow>(window()))
        Window->SetSmallestContentSize(GetReadableSize());
}

UPanelWidget* UThemeMainView::AddButtons(UPanelWidget* Box, std::span<const FMainButtonSetting> Rows,
                                         EMainButtonShape Shape, std::span<const FMainMenuCommand> Commands)
{
    for (const FMainButtonSetting& Row : Rows)
        if (UN_MainButton::HasTarget(Row, Commands))
            Buttons.push_back(Box->AddChild(new UN_MainButton(Row, Shape, Commands)));
    return Box;
}

void UThemeMainView::_RefreshButtons()
{
    for (UN_MainButton* Button : Buttons)
        Button->Refresh();
}

void UThemeMainView::NoticePageShowChange(EViewPageType /*Type*/, UBasePageView* /*Page*/, bool /*bShow*/)
{
    _RefreshButtons();
    UpdateSmallestWindow();
}

void UThemeMainView::NoticeWorkType(EInputWorkType Previous, EInputWorkType New)
{
    UBaseMainView::NoticeWorkType(Previous, New);
    _RefreshButtons();
    UpdateSmallestWindow();
}

void UThemeMainView::AddViewportWidget(UBaseViewportView* View)
{
    CVPViewport->AddChild(View, FCanvasSlot::Filling())->lower();
}

void UThemeMainView::AddPageWidget(UBasePageView* Page)
{
    if (const FViewPageFloatingSetting* Setting = FindPageSetting(Page->GetPageType()))
        Page->ApplySetting(*Setting);
    if (!IsFixedLeftPage(Page->GetPageType()))
        (new UFloatingPanelWidget(*Page, BuildPageSide(Page->GetPageType())))->AttachToParent(CVPFloating);
}

void UThemeMainView::AddPopupWidget(UBasePopupView* Popup)
{
    const std::map<EViewPopupShowType, UCanvasPanel*> Layers{{EViewPopupShowType::Point, CVPPopupPoint},
                                                             {EViewPopupShowType::Tip, CVPPopupTip},
                                                             {EViewPopupShowType::Modal, CVPPopupModal}};
    Popup->AttachToParent(Layers.at(Popup->GetShowType()));
}

void UThemeMainView::SetPopupModalCover(UBasePopupView* Popup, EViewPopupCoverType Cover)
{
    CVPPopupModalCover->SetShown(Popup != nullptr);
    CVPPopupModalCover->SetBrushColor(Style::Color(Cover == EViewPopupCoverType::Transparency ? "Cover" : "Clear"));
    // A press beside the popup leaves the keyboard with it.
    CVPPopupModalCover->setFocusProxy(Popup);
}

QRect UThemeMainView::GetPageArea() const
{
    if (Frame->layout())
        Frame->layout()->activate();
    return QRect(CVPViewport->mapTo(Frame, QPoint()), CVPViewport->size()) - PageMargins;
}
