#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/UI/Border.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Framework/Page/FoldTabView.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/TriggerTipWidget.h"

namespace {

using Page = EViewPageType;
using Popup = EViewPopupType;
using Work = EInputWorkType;

// Stands in for any page, and notes what the main view asks of it.
struct ProbePage : UBasePageView {
    ProbePage()
    {
        Group = Row{Controls::Label("名称"), Fill{Controls::TextBox()}}.ToWidget();
        auto* Tab = new UFoldTabView;
        Tab->SetTitle("基本");
        Tab->SetFoldWidget(Group);
        Column{Tab, Group, Stretch{}}.Padding(Style::Grid(1.5)).AttachTo(this);
    }

    void SetShowParam(const QString& NewParam) override { Calls << (Param = NewParam); }
    QString GetShowParam() const override { return Param; }
    void NativeInit() override { Calls << "init"; }
    void NativeRefresh() override { Calls << "refresh"; }
    void NativeShow() override { Calls << "show"; }
    void NativeClose() override { Calls << "close"; }

    UWidget* Group;
    QString Param;
    QStringList Calls;
};

template <EViewPopupShowType Layer>
struct ProbePopup : UBasePopupView {
    ProbePopup()
    {
        ShowType = Layer;
        SetContent(Column{Controls::ComboBox({"慢", "快"}), Stretch{}}.Padding(Style::Grid(2)), {200, 100});
    }
};

struct ProbeOverlay : UBaseViewportView {
    ProbeOverlay()
    {
        UWidget* Bar = NewCard(Row{Controls::IconButton("move", "移动")}.Padding(Style::Grid(0.5)));
        Column{Align{Qt::AlignHCenter, Bar}, Stretch{}}.Padding(Style::Grid()).AttachTo(this);
    }
};

// Counts the presses that reach the viewport.
struct ProbeWork : InputWork {
    void Press(EInputButton) override { ++Presses; }

    int Presses = 0;
};

struct MainWindow : InterfaceJourney {
    void SetUp() override
    {
        FProjectClasses Classes = RegisterProject();
        for (const auto& [Type, Name] : EnumEntries<Page>())
            RegisterLayout<ProbePage>(GetLayoutPath(Type));
        for (const Popup Type : {Popup::HomeShow, Popup::RoamSpeed})
            RegisterLayout<ProbePopup<EViewPopupShowType::Point>>(GetLayoutPath(Type));
        RegisterLayout<ProbePopup<EViewPopupShowType::Tip>>(GetLayoutPath(Popup::LibraryInfo));
        for (const Work Type : {Work::Scene, Work::Home})
            RegisterLayout<ProbeOverlay>(GetLayoutPath(Type));
        Start(std::move(Classes));
        SignIn();
        SwitchTo(Work::Scene);
    }

    void SwitchTo(Work Type)
    {
        UInputModule::Get()->SetNowWork(Type, Viewport);
        Step(2);
    }

    static ProbePage& Probe(Page Type) { return *Cast<ProbePage>(Main().FindPage(Type)); }
    static QRect PanelOf(Page Type) { return Probe(Type).GetFloatingPanel()->geometry(); }
    bool IsLit(const QString& Button) const { return FindNamed<UButtonBaseWidget>(Button)->bSelected; }

    const std::shared_ptr<ProbeWork> Viewport = std::make_shared<ProbeWork>();
    const QPoint OpenFloor{800, 690};
};

TEST_F(MainWindow, TheRailShowsOnePageAtATimeAndFollowsTheWork)
{
    Click(FindNamed("MainOutline"));
    Click(FindNamed("MainLibrary"));
    EXPECT_TRUE(IsLit("MainLibrary"));
    EXPECT_FALSE(IsLit("MainOutline"));
    Click(FindNamed("MainOutline"));
    EXPECT_EQ(Probe(Page::Outline).Calls, QStringList({"init", "refresh", "show", "close", "show"}));
    EXPECT_FALSE(Main().NewPage(Page::Outline));

    Click(Find<UFoldTabView>());
    EXPECT_FALSE(Probe(Page::Outline).Group->isVisible());
    Click(Find<UFoldTabView>());
    EXPECT_TRUE(Probe(Page::Outline).Group->isVisible());

    Click(FindNamed("MainLibrary"));
    Main().ShowPage(Page::SceneProperty);
    Screenshot("main-window");
    Click(FindNamed("MainSetting"));
    Probe(Page::Library).Calls.clear();
    SwitchTo(Work::Design);
    EXPECT_EQ(Probe(Page::Library).Calls, QStringList({"close", "show"}));
    EXPECT_FALSE(Main().IsPageShow(Page::SceneProperty));
    EXPECT_TRUE(Main().IsPageShow(Page::Setting));
    EXPECT_FALSE(FindNamed("MainOutline") || Find<ProbeOverlay>());

    SwitchTo(Work::Home);
    EXPECT_TRUE(IsLit("MainHomeBrush"));
    EXPECT_TRUE(Find<ProbeOverlay>());
    Click(FindNamed("MainHomeBrush"));
    EXPECT_FALSE(Main().IsPageShow(Page::HomeBrush));
}

TEST_F(MainWindow, OnlyPressesBesideTheInterfaceReachTheViewport)
{
    Click(FindNamed("MainOutline"));
    Main().ShowPage(Page::SceneProperty);
    Step();
    const QPoint TopBar(500, 4), Rail(30, 700), FixedPanel(200, 600);
    for (const QPoint Point : {TopBar, Rail, FixedPanel, PanelOf(Page::SceneProperty).bottomLeft() + QPoint(20, -4)})
        Click(Point);
    EXPECT_EQ(Viewport->Presses, 0);
    Click(OpenFloor);
    EXPECT_EQ(Viewport->Presses, 1);

    ShowConfirm(EViewConfirmType::NoSelectPhoto);
    Click(OpenFloor);
    Click(FindNamed("MainLibrary"));
    EXPECT_EQ(Viewport->Presses, 1);
    EXPECT_FALSE(Main().IsPageShow(Page::Library));
    Tap(Qt::Key_Return);
    EXPECT_FALSE(Find<UConfirmView>());
}

TEST_F(MainWindow, AFloatingPageIsMovedResizedAndClosed)
{
    Click(FindNamed("MainUser"));
    Click(FindNamed("MainUserImage"));
    EXPECT_EQ(Probe(Page::User).Calls, QStringList({"init", "refresh", "show", "S", "I"}));
    EXPECT_TRUE(IsLit("MainUserImage") && IsLit("MainUser") && !IsLit("MainUserSolution"));
    Screenshot("floating-page");

    const QRect First = PanelOf(Page::User);
    Drag(First.bottomRight() - QPoint(2, 2), {10, 10});
    EXPECT_EQ(PanelOf(Page::User), QRect(First.topLeft(), QSize(840, 480)));
    const QPoint Title = First.topLeft() + QPoint(300, 20);
    Drag(Title, Title + QPoint(120, 90));
    const QRect Moved(First.topLeft() + QPoint(120, 90), QSize(840, 480));
    MoveTo(OpenFloor);
    EXPECT_EQ(PanelOf(Page::User), Moved);

    Click(FindNamed("BTNClose"));
    EXPECT_FALSE(IsLit("MainUser"));
    Click(FindNamed("MainUser"));
    EXPECT_EQ(PanelOf(Page::User), Moved);
    Window().resize(900, 500);
    ASSERT_TRUE(WaitUntil([&] { return Window().rect().contains(PanelOf(Page::User)); }));

    // Escape takes the page that was last pressed, not the one last opened.
    Main().ShowPage(Page::Setting);
    Click(PanelOf(Page::User).bottomRight() - QPoint(20, 20));
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Main().IsPageShow(Page::User));
    EXPECT_TRUE(Main().IsPageShow(Page::Setting));
}

TEST_F(MainWindow, ASidePageIsAsTallAsItsContent)
{
    Main().ShowPage(Page::SceneProperty);
    Step(2);
    const QRect Unfolded = PanelOf(Page::SceneProperty);
    EXPECT_EQ(Unfolded.right(), Window().rect().right() - Style::Grid());
    Click(Find<UFoldTabView>());
    Step(2);
    EXPECT_LT(PanelOf(Page::SceneProperty).height(), Unfolded.height());
    EXPECT_EQ(PanelOf(Page::SceneProperty).topLeft(), Unfolded.topLeft());
}

TEST_F(MainWindow, APressElsewhereClosesPopupsThatAreNotHeld)
{
    Click(FindNamed("MainFile"));
    EXPECT_TRUE(IsLit("MainFile"));
    Screenshot("file-menu");
    Click(QPoint(500, 4));
    EXPECT_FALSE(Find<UMenuListView>() || IsLit("MainFile"));

    const QWidget* Speed = Main().ShowPopup(Popup::RoamSpeed, {1270, 710});
    EXPECT_TRUE(Window().rect().contains(Speed->geometry()));
    Click(Find<UComboBoxWidget>());
    Click(Find<UTextBlock>([](UTextBlock& Option) { return Option.GetText() == "快"; }));
    ASSERT_TRUE(Speed->isVisible());
    Main().HoldPopup(Popup::RoamSpeed, true);
    Main().ShowPopup(Popup::HomeShow, {400, 300});
    EXPECT_FALSE(Main().ShowTip(Popup::HomeShow));
    EXPECT_TRUE(Main().ShowTip(Popup::LibraryInfo) && Main().IsPopupShow(Popup::HomeShow));
    Click(OpenFloor);
    EXPECT_FALSE(Main().IsPopupShow(Popup::HomeShow) || Main().IsPopupShow(Popup::LibraryInfo));
    EXPECT_TRUE(Speed->isVisible());

    SwitchTo(Work::Home);
    EXPECT_FALSE(Speed->isVisible());
    Click(FindNamed("MainHomeShow"));
    EXPECT_TRUE(Main().IsPopupShow(Popup::HomeShow));
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Main().IsPopupShow(Popup::HomeShow));
}

TEST_F(MainWindow, UndoAndRedoAreOfferedWhileTheyHaveSomethingToDo)
{
    const auto IsOffered = [&](const QString& Name) { return !FindNamed<UButtonBaseWidget>(Name)->bDisabled; };
    EXPECT_FALSE(IsOffered("MainUndo"));
    UStackModule::Get()->NewStack<UStackOperation>();
    Click(FindNamed("MainUndo"));
    EXPECT_TRUE(IsOffered("MainRedo") && !IsOffered("MainUndo"));
    Click(FindNamed("MainRedo"));
    EXPECT_TRUE(UStackModule::Get()->CanUndo());
}

TEST_F(MainWindow, ATipOpensWhileThePointerRestsOnItsIcon)
{
    Click(FindNamed("MainOutline"));
    auto* Tip = new UTriggerTipWidget;
    Tip->TipType = Popup::LibraryInfo;
    int Shown = 0;
    Tip->OnTipEvent.Bind(&Probe(Page::Outline), [&](UBasePopupView* Popup) { Shown += Popup != nullptr; });
    Probe(Page::Outline).layout()->addWidget(Tip);
    Step(2);

    for (int Round = 1; Round <= 2; ++Round) {
        MoveTo(CentreOf(Tip));
        EXPECT_TRUE(Main().IsPopupShow(Popup::LibraryInfo));
        EXPECT_EQ(Shown, Round);
        MoveTo(OpenFloor);
        EXPECT_FALSE(Main().IsPopupShow(Popup::LibraryInfo));
    }
}

} // namespace
