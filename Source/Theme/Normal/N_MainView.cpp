#include "Theme/Normal/N_MainView.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "Theme/Normal/NormalTables.h"
#include "ViewBase/Framework/CloseButton.h"
#include "ViewBase/Widget/AreaSlideLineWidget.h"
#include "ViewBase/Widget/StyledWidgets.h"

namespace {

// The fixed panel keeps room for its content, and leaves most of the window to the viewport.
constexpr float LeftPanelMinWidth = 240;
constexpr float LeftPanelMaxShare = 0.45f;

bool IsPageOf(std::span<const FMainButtonSetting> Rows, EViewPageType Page, std::optional<EInputWorkType> Work = {})
{
    return std::ranges::any_of(Rows, [&](const FMainButtonSetting& Row) {
        return Row.GetPage() == Page && (!Work || Row.IsOfferedIn(*Work));
    });
}

LayoutItem WithRightEdge(const LayoutItem& Content)
{
    return Row{Fill{Content}, NewDivider(Qt::Vertical)}.Spacing(0);
}

LayoutItem LayOutRail(UWidget* Buttons)
{
    return WithRightEdge(Column{Buttons, Stretch{}}.Padding(Style::Grid(0.5), Style::Grid()));
}

} // namespace

LayoutItem UN_MainView::BuildFrame()
{
    VCBRail = AddButtons(new UVerticalBox(Style::Grid(0.5)), NormalTables::Rail(), EMainButtonShape::Rail);
    RailPanel = NewPanel(LayOutRail(VCBRail));
    RailPanel->SetShown(false);
    LeftPanel = _BuildLeftPanel();
    LeftPanel->SetShown(false);

    return Column{
        _BuildTopBar(),
        Fill{Row{RailPanel, LeftPanel, Fill{CVPViewport}}.Spacing(0)},
    }
        .Spacing(0);
}

UWidget* UN_MainView::_BuildTopBar()
{
    const auto NewGroup = [this](std::span<const FMainButtonSetting> Rows, EMainButtonShape Shape) {
        return AddButtons(new UHorizontalBox(Style::Grid(0.25)), Rows, Shape, NormalTables::MenuCommands());
    };
    UPanelWidget* Works = NewGroup(NormalTables::WorkSwitch(), EMainButtonShape::Segment);
    auto* WorkSwitch =
        new UBorder(FBrush::Themed("Field", "Clear", "PanelRadius"), Row{Works}.Padding(Style::Grid(0.5)));
    WorkSwitch->SetShown(Works->GetChildrenCount() > 1);
    return NewTopBar(NewGroup(NormalTables::TopLeft(), EMainButtonShape::Bar), WorkSwitch,
                     NewGroup(NormalTables::TopRight(), EMainButtonShape::Bar));
}

UWidget* UN_MainView::_BuildLeftPanel()
{
    TBKLeftTitle = new UTextBlock({}, EFontSize::Title, "TextStrong");
    LeftPages = Column{}.ToWidget();
    UWidget* BTNClose = NewCloseButton({this, [this] { ClosePage(LeftPage); }});
    const LayoutItem Header = Row{Fill{TBKLeftTitle}, BTNClose}.Padding(
        {Style::Grid(1.5), Style::Grid(1.5), Style::Grid(), Style::Grid(0.5)});
    // A page taller than the window scrolls; one that scrolls its own lists fills the height in sight.
    auto* SCBLeft = new UBaseScrollBoxWidget(LeftPages);
    SCBLeft->SetFill(LeftPages);
    auto* SZBLeft = new USizeBox({Style::Size("PanelWidth"), 0}, NewPanel(Column{Header, Fill{SCBLeft}}.Spacing(0)));

    // The panel's right edge is the line that resizes it.
    auto* SlideLine = LeftSlideLine = new UAreaSlideLineWidget;
    SlideLine->ColorMap = ThemedColorMap("Divider", "Accent", "Accent", "Accent");
    SlideLine->Size = {1, 1};
    SlideLine->CheckStyle();
    SlideLine->Init(0, this, SZBLeft, LeftPanelMinWidth, LeftPanelMaxShare, SZBLeft);
    SlideLine->setToolTip(QStringLiteral("拖动以调整面板宽度"));
    auto* Panel = new UBorder(FBrush::Themed("Panel"), Row{SZBLeft, SlideLine}.Spacing(0));
    return Panel;
}

// A panel widened on a large window keeps within its share of a smaller one.
void UN_MainView::ViewSizeChange()
{
    UThemeMainView::ViewSizeChange();
    if (LeftSlideLine && LeftSlideLine->GetCurrentSize() > 0)
        LeftSlideLine->ApplySize(LeftSlideLine->GetCurrentSize());
}

UWidget* UN_MainView::BuildPageSide(EViewPageType Type)
{
    if (Type != EViewPageType::User)
        return nullptr;
    return LayOutRail(AddButtons(new UVerticalBox(Style::Grid(0.5)), NormalTables::UserTabs(), EMainButtonShape::Tab))
        .ToWidget();
}

bool UN_MainView::IsFixedLeftPage(EViewPageType Type) const
{
    return IsPageOf(NormalTables::Rail(), Type);
}

void UN_MainView::AddPageWidget(UBasePageView* Page)
{
    UThemeMainView::AddPageWidget(Page);
    if (IsFixedLeftPage(Page->GetPageType()))
        LeftPages->layout()->addWidget(Page);
}

void UN_MainView::NoticePageShowChange(EViewPageType Type, UBasePageView* Page, bool bShow)
{
    UThemeMainView::NoticePageShowChange(Type, Page, bShow);
    if (!IsFixedLeftPage(Type))
        return;
    LeftPage = bShow ? Type : EViewPageType::No;
    LeftPanel->SetShown(bShow);
    TBKLeftTitle->SetText(Page->Title);
    UpdateSmallestWindow();
}

// Below the top bar the rail stands whole. The page at the side scrolls, so what it holds does not stretch the window:
// a long list opened there would otherwise push the window's bottom off the screen.
QSize UN_MainView::GetReadableSize() const
{
    QSize Size = UThemeMainView::GetReadableSize();
    if (RailPanel->IsShown())
        Size.rheight() += RailPanel->sizeHint().height();
    return Size;
}

void UN_MainView::NoticeWorkType(EInputWorkType Previous, EInputWorkType New)
{
    UThemeMainView::NoticeWorkType(Previous, New);
    _RefreshRail();
    if (Previous != New)
        _SwapPages(Previous, New);
}

void UN_MainView::_RefreshRail()
{
    RailPanel->SetShown(std::ranges::any_of(VCBRail->GetChildren(), &UWidget::IsShown));
    UpdateSmallestWindow();
}

// The pages of the top bar belong to no work. A page that both rails offer is shown anew, as its content differs; a
// work without an entry page of its own shows again the page it was left with, so that the library open in the scene
// is there again after a visit to the plan.
void UN_MainView::_SwapPages(EInputWorkType Left, EInputWorkType Entered)
{
    const EViewPageType Before = LeftPage;
    WorkLeftPages[Left] = Before;
    for (const UBasePageView* Page : std::vector(GetShownPages()))
        if (!IsPageOf(NormalTables::TopRight(), Page->GetPageType()))
            ClosePage(Page->GetPageType());

    const EViewPageType* Kept = FindValue(WorkLeftPages, Entered);
    if (const EViewPageType Entry = NormalTables::GetEntryPage(Entered); HasPage(Entry))
        ShowPage(Entry);
    else if (IsPageOf(NormalTables::Rail(), Before, Entered))
        ShowPage(Before);
    else if (Kept && IsPageOf(NormalTables::Rail(), *Kept, Entered))
        ShowPage(*Kept);
}
