#include "Platform/Core/Tasks.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/UserWidget.h"
#include "Tests/Support/WidgetTest.h"

namespace {

struct Probe : UUserWidget {
    explicit Probe(FVector2D Size = {40, 40}) { SetLockSize(Size); }
    bool NativeOnMouseButtonDown(const QMouseEvent&) override { return ++Presses; }
    void NativeTick(float) override { ++Ticks; }

    int Presses = 0;
    int Ticks = 0;
};

using Widgets = WidgetTest;

TEST_F(Widgets, ThePointerPassesThroughEmptyLayersAndStopsAtPanels)
{
    auto* Lower = new UCanvasPanel;
    auto* Upper = new UCanvasPanel;
    auto* View = new UUserWidget;
    Stack{Upper}.AttachTo(View);
    View->SetVisibility(EVisibility::SelfHitTestInvisible);
    auto* Button = Lower->AddChild(new Probe, FCanvasSlot::At({1, 1}, {-8, -8}));
    auto* Panel = Upper->AddChild(NewPanel(new UTextBlock("面板")), {.Size = {100, 100}});
    Show(Stack{Lower, View});

    Click(Button);
    EXPECT_EQ(Button->Presses, 1);
    Click(Panel);
    EXPECT_EQ(Window.Presses, 0);
    Click(QPoint(300, 300));
    EXPECT_EQ(Window.Presses, 1);

    Upper->SetPosition(Panel, ToVector(Button->pos()));
    Click(Button);
    EXPECT_EQ(Button->Presses, 1);
    Panel->SetVisibility(EVisibility::Collapsed);
    Click(Button);
    EXPECT_EQ(Button->Presses, 2);
}

TEST_F(Widgets, HiddenKeepsItsSpaceCollapsedDoesNotAndNeitherTicks)
{
    auto* First = new Probe;
    auto* Second = new Probe;
    Show(Row{First, Second, Stretch{}}.Spacing(0));
    for (const auto& [Visibility, Left, Ticks] : {std::tuple{EVisibility::Hidden, 40, 0},
                                                  {EVisibility::Collapsed, 0, 0},
                                                  {EVisibility::HitTestInvisible, 40, 1}}) {
        First->SetVisibility(Visibility);
        Settle();
        CoreTicker().Broadcast(0.01f);
        Click(First);
        EXPECT_EQ(Second->x(), Left);
        EXPECT_EQ(First->Ticks, Ticks);
    }
    EXPECT_EQ(First->Presses, 0);
}

TEST_F(Widgets, ClearedChildrenLiveToTheEndOfTheFrame)
{
    auto* Box = new UWrapBox(0);
    const QPointer<Probe> Old = Box->AddChild(new Probe);
    Show(Column{new USizeBox({100, 0}, Box), Stretch{}});
    Box->ClearChildren();
    for (int Count = 0; Count < 3; ++Count)
        Box->AddChild(new Probe);
    ASSERT_TRUE(Old && Old->IsRetired());
    Settle();
    EXPECT_FALSE(Old);
    EXPECT_EQ(Box->GetChildAt(2)->pos(), QPoint(0, 40));
}

// A break starts a new line, however much room the line it ends has left; on an empty line it does nothing.
TEST_F(Widgets, AWrapBoxStartsANewLineAfterABreak)
{
    auto* Box = new UWrapBox(0);
    Show(Column{new USizeBox({100, 0}, Box), Stretch{}});
    Box->AddLineBreak();
    UWidget* Head = Box->AddChild(new Probe);
    Box->AddLineBreak();
    std::vector<UWidget*> Level;
    Level.reserve(3);
    for (int Count = 0; Count < 3; ++Count)
        Level.push_back(Box->AddChild(new Probe));
    Box->AddLineBreak();
    Settle();
    EXPECT_EQ(Head->pos(), QPoint(0, 0));
    EXPECT_EQ(Level[0]->pos(), QPoint(0, 40));
    EXPECT_EQ(Level[1]->pos(), QPoint(40, 40));
    EXPECT_EQ(Level[2]->pos(), QPoint(0, 80)) << "the line still wraps where it is full";
    EXPECT_EQ(Box->height(), 120);
}

// A tree beside its content: the tree's area is as wide as the box inside it, which a splitter resizes, and the
// content's last child takes the height that the bar above it leaves.
TEST_F(Widgets, ACanvasSizesToItsContentAndAFilledChildTakesTheColumnsRest)
{
    auto* Tree = new USizeBox({120, 0}, Column{Stretch{}});
    auto* Area = new UCanvasPanel;
    Area->SetSizeToContent(true);
    Area->AddChild(Tree, {.AnchorMax = {0, 1}});
    auto* Content = new UVerticalBox(0);
    Content->AddChild(new Probe({0, 30}));
    auto* Rest = Content->AddChild(new UWidget);
    Content->SetFill(Rest);
    Show(Row{Area, Fill{Content}}.Spacing(0));

    EXPECT_EQ(Area->width(), 120);
    EXPECT_EQ(Tree->height(), 480);
    EXPECT_EQ(Content->x(), 120);
    EXPECT_EQ(Rest->geometry(), QRect(0, 30, 520, 450));

    Tree->SetWidthOverride(60);
    Settle();
    EXPECT_EQ(Area->width(), 60);
    EXPECT_EQ(Content->width(), 580);
    Content->SetFill(Rest, 0);
    Settle();
    EXPECT_LT(Rest->height(), 450);
}

TEST(Pictures, IconsAreTintedAtTheSizeAskedFor)
{
    const QImage Icon = FPicture("minus").Render({48, 48}, {1, 0, 0, 1}).toImage();
    EXPECT_EQ(Icon.pixelColor(24, 24), QColor(Qt::red));
    EXPECT_EQ(Icon.pixelColor(24, 4).alpha(), 0);
}

} // namespace
