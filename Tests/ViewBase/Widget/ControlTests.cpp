#include "Platform/UI/Boxes.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/StyledWidgets.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using enum ETextCommit;

class Control : public WidgetTest {
protected:
    template <class Widget>
    Widget* ShowOne(Widget* Shown)
    {
        Show(Column{new USizeBox({200, 0}, Shown), Stretch{}});
        return Shown;
    }

    UNumberWidget* ShowNumber()
    {
        UNumberWidget* Number = ShowOne(Controls::NumberBox(1));
        Number->OnNumberChange.Bind(
            &Window, [this](UNumberWidget*, float Value, ETextCommit Kind) { Numbers.emplace_back(Value, Kind); });
        return Number;
    }

    void Enter(const QWidget* Field, std::string_view Text)
    {
        Click(Elsewhere);
        Click(Field);
        Type(Text);
        Key(Qt::Key_Return);
    }

    const QPoint Elsewhere{500, 400};
    std::vector<std::pair<float, ETextCommit>> Numbers;
};

TEST_F(Control, AButtonClicksOnlyForAPressThatStaysOnIt)
{
    auto* Button = ShowOne(Controls::PlainButton("确定"));
    std::vector<bool> DoubleClicks;
    Button->OnClick(&Window, [&] { DoubleClicks.push_back(Button->bDoubleClick); });

    Press(Centre(Button));
    EXPECT_EQ(Button->GetStyleColor(), Button->ColorMap[EViewStyleStateType::Select]);
    Move(Elsewhere);
    Move(Centre(Button));
    Release(Centre(Button));
    Click(Button, Qt::RightButton);
    Button->SetDisabled(true);
    Click(Button);
    EXPECT_THAT(DoubleClicks, IsEmpty());

    Button->SetDisabled(false);
    DoubleClick(Button);
    EXPECT_THAT(DoubleClicks, ElementsAre(false, true));
    EXPECT_TRUE(Window.hasFocus());

    Button->OnClick(&Window, [&] { delete Button; });
    Click(Button);
}

TEST_F(Control, AClickChecksAnUndeterminedBoxAndCodeRaisesNothing)
{
    auto* Check = ShowOne(Controls::CheckBox("阴影"));
    int Changes = 0;
    Check->OnCheckEvent.Bind(&Window, [&](UCheckTextWidget*) { ++Changes; });
    Check->SetCheckedState(ECheckBoxState::Undetermined);
    Click(Check);
    EXPECT_TRUE(Check->IsChecked());
    Check->setEnabled(false);
    Click(Check);
    EXPECT_EQ(Changes, 1);
}

TEST_F(Control, ChecksInAColumnShowTheirWholeCaptions)
{
    auto* Boxes = new UVerticalBox;
    const std::vector<UCheckTextWidget*> Checks{
        Boxes->AddChild(Controls::CheckBox(FText{"Show", "Sketch", "基础模型"})),
        Boxes->AddChild(Controls::CheckBox(FText{"Show", "Light", "灯光"}))};
    Show(Column{new USizeBox({180, 0}, Column{Boxes}.Padding(Style::Grid(1.5)).ToWidget()), Stretch{}});
    for (const UCheckTextWidget* Check : Checks)
        EXPECT_EQ(Check->width(), Check->sizeHint().width()) << Check->NameText.ToString().toStdString();
}

TEST_F(Control, ATextBoxTellsHowItWasLeftAndKeepsItsKeys)
{
    auto* Box = ShowOne(Controls::TextBox());
    std::vector<std::pair<QString, ETextCommit>> Commits;
    Box->OnTextCommit.Bind(&Window,
                           [&](auto*, const QString& Text, ETextCommit Kind) { Commits.emplace_back(Text, Kind); });
    Box->SetText("old");

    Enter(Box, "w");
    Key(Qt::Key_F5);
    QInputMethodEvent Composed;
    Composed.setCommitString("客厅");
    QApplication::sendEvent(QApplication::focusWidget(), &Composed);
    Click(Elsewhere);
    Click(Box);
    Type("x");
    Key(Qt::Key_Escape);
    Click(Box);
    Box->RemoveFromParent();

    EXPECT_THAT(Commits, ElementsAre(Pair("w", OnEnter), Pair("w客厅", OnUserMovedFocus), Pair("w客厅", OnCleared)));
    EXPECT_EQ(Window.Keys, 0);
    EXPECT_TRUE(Window.hasFocus());
}

TEST_F(Control, ASearchStartsOnEnterAndIsClearedByItsIcon)
{
    auto* Box = ShowOne(Controls::SearchBox("搜索"));
    QStringList Searches;
    Box->OnSearch.Bind(&Window, [&](auto*, const QString& Text) { Searches << Text; });
    auto* Icon = Box->findChild<QWidget*>("BareEditor")->nextInFocusChain();

    Click(Box);
    Type("a");
    Click(Elsewhere);
    EXPECT_THAT(Searches, IsEmpty());
    Click(Icon);
    Click(Icon);
    EXPECT_FALSE(Icon->isVisible());
    Enter(Box, "b");
    Box->CommitType = EViewSearchBoxCommitType::DelayCall;
    Type("cd");
    EXPECT_THAT(Searches, ElementsAre("a", "", "b", "bc", "bcd"));
}

TEST_F(Control, ATypedNumberIsLimitedButNotSnappedAndNonsenseIsRefused)
{
    auto* Number = ShowNumber();
    Number->Delta = 5;
    Number->SetLimitValue(true, -10, false, 0);
    // Letters are refused as they are typed, so that what stands in the box is what Enter takes.
    for (const char* Text : {"2.5", "2.5", "abc", "nan", "1e999", "-50", "1e30", "4x2"})
        Enter(Number, Text);
    EXPECT_THAT(Numbers, ElementsAre(Pair(2.5f, Default), Pair(2.5f, OnEnter), Pair(-10, Default), Pair(-10, OnEnter),
                                     Pair(1e9f, Default), Pair(1e9f, OnEnter), Pair(42, Default), Pair(42, OnEnter)));
    Number->SetValue(-0.25f);
    EXPECT_EQ(Number->GetIntValue(), -2);
    EXPECT_EQ(Window.Keys, 0);
}

TEST_F(Control, EnterEndsANumbersEntryAndHandsTheKeysBackToTheViewport)
{
    auto* Number = ShowNumber();
    Enter(Number, "7");
    Type("z8");
    EXPECT_EQ(Window.Keys, 2) << "so that an undo after Enter is the document's, not the text's";
    EXPECT_EQ(Number->GetValue(), 7);
    EXPECT_EQ(Number->GetShownText(), "7.0");
}

TEST_F(Control, AMixedNumberReportsEvenTheValueItHoldsButNotAnEmptyEntry)
{
    auto* Number = ShowNumber();
    Number->bHaveChangeCommit = false;
    Number->SetValue(3);
    Number->SetMixedValue();
    Enter(Number, "");
    Click(Elsewhere);
    EXPECT_EQ(Number->GetShownText(), "多值");
    Enter(Number, "3");
    Click(Elsewhere);
    EXPECT_THAT(Numbers, ElementsAre(Pair(3, OnEnter)));
}

TEST_F(Control, ADragSpansTheRangeAndEscapeTakesItBack)
{
    auto* Number = ShowNumber();
    Number->bHaveChangeCommit = false;
    Number->Delta = 10;
    Number->SetLimitValue(true, 0, true, 100);
    Drag({20, 10}, {124, 10});
    Press({20, 10});
    Move({80, 10});
    Key(Qt::Key_Escape);
    Release({80, 10});
    Click(Number);
    Key(Qt::Key_Up);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_THAT(Numbers, ElementsAre(Pair(50, OnEnter), Pair(50, OnEnter), Pair(60, OnEnter), Pair(0, OnEnter)));
}

TEST_F(Control, TabMovesBetweenNumbersBothWays)
{
    auto* First = Controls::NumberBox();
    auto* Second = Controls::NumberBox();
    Show(Row{First, Second});
    Click(First);
    Type("1\t2");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Type("3\r");
    EXPECT_EQ(First->GetValue(), 3);
    EXPECT_EQ(Second->GetValue(), 2);
}

TEST_F(Control, AComboReportsWhoChoseAndClosesOnAPressElsewhere)
{
    using enum ESelectInfo;
    auto* Combo = ShowOne(Controls::ComboBox({"低", "高", "高"}, "高"));
    EXPECT_EQ(Combo->GetSelectIndex(), 1);
    std::vector<std::pair<int, ESelectInfo>> Choices;
    Combo->OnSelectChange.Bind(
        &Window, [&](auto*, auto, ESelectInfo Cause) { Choices.emplace_back(Combo->GetSelectIndex(), Cause); });

    Click(Combo);
    Click(Centre(Combo) + QPoint(0, Combo->height() + 8));
    Click(Combo);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    Click(Combo);
    Click(Elsewhere);
    EXPECT_EQ(Window.Presses, 0);
    Combo->SetSelectItem(std::make_shared<const QString>("低"));
    EXPECT_THAT(Choices, ElementsAre(Pair(0, OnMouseClick), Pair(1, OnKeyPress), Pair(-1, Direct), Pair(-1, Direct)));
}

TEST_F(Control, AComboInGenerateModeLeavesRowsAndTheShownOptionToTheView)
{
    using enum UComboBoxWidget::EContentKind;
    auto* Combo = new UComboBoxWidget;
    Combo->bGenerateMode = true;
    std::vector<std::pair<UComboBoxWidget::EContentKind, QString>> Built;
    UHorizontalBox* ShownBox = nullptr;
    Combo->OnGenerateContent.Bind(&Window, [&](auto Kind, const FComboOption& Option, UHorizontalBox* Box) {
        Built.emplace_back(Kind, *Option);
        Box->AddChild(new UTextBlock(*Option));
        if (Kind == Shown)
            ShownBox = Box;
    });
    ShowOne(Combo);

    Combo->SetOptions({"甲", "乙", "乙"}, "丙");
    EXPECT_EQ(Combo->GetSelectIndex(), -1);
    Combo->SetOptions({"甲", "乙", "乙"}, "乙");
    EXPECT_EQ(Combo->GetSelectIndex(), 1);
    Click(Combo);
    Click(Elsewhere);
    EXPECT_THAT(Built, ElementsAre(Pair(Shown, "乙"), Pair(Row, "甲"), Pair(Row, "乙"), Pair(Row, "乙")));

    ASSERT_NE(ShownBox, nullptr);
    Combo->SetSelectIndex(3);
    EXPECT_EQ(Combo->GetSelectItem(), nullptr);
    EXPECT_EQ(ShownBox->GetChildrenCount(), 0);
}

// The style sheet reaches our own widgets by the style named in their layout, also when it is named late.
TEST_F(Control, TheStyleSheetFindsAWidgetByItsStyle)
{
    Window.setStyleSheet(R"(*[StyleID="Tall"] { min-height: 77px; })");
    auto* Border = new UBaseBorderWidget;
    auto* Picture = new UBaseImageWidget;
    UButtonBaseWidget* Button = Controls::PlainButton(FText::FromString("OK"));
    Show(Column{Border, Picture, Button, Stretch{}});
    for (QWidget* Widget : std::initializer_list<QWidget*>{Border, Picture, Button})
        EXPECT_LT(Widget->minimumHeight(), 77);
    Border->SetStyleID("Tall");
    Picture->SetStyleID("Tall");
    Button->SetStyleID("Tall");
    for (QWidget* Widget : std::initializer_list<QWidget*>{Border, Picture, Button})
        EXPECT_EQ(Widget->minimumHeight(), 77);
    EXPECT_EQ(Picture->GetStyleID(), "Tall");
}

// A scroll box wears its own thin bar from the start, whatever the window's style sheet gives the others.
TEST_F(Control, AScrollBoxHasItsOwnBarFromTheStart)
{
    Window.setStyleSheet("QScrollBar:vertical { width: 14px; }");
    auto* Rows = new UVerticalBox;
    for (int Row = 0; Row < 40; ++Row)
        Rows->AddChild(new UBaseTextBlockWidget(FText::FromString(QString::number(Row)), EFontSize::Body));
    auto* Scroll = new UBaseScrollBoxWidget(Rows);
    Show(Column{new USizeBox({200, 120}, Scroll), Stretch{}});
    const QScrollBar* Bar = nullptr;
    for (const QScrollBar* Each : Scroll->findChildren<QScrollBar*>())
        if (Each->orientation() == Qt::Vertical)
            Bar = Each;
    ASSERT_TRUE(Bar && Bar->isVisible());
    EXPECT_EQ(Bar->width(), qRound(Scroll->Width) + Scroll->Padding.left() + Scroll->Padding.right());
    EXPECT_LT(Bar->width(), 14);
}

// On the darkest panel the thumb of a scroll box stands out, as a list's own bar does.
TEST_F(Control, AScrollBoxsThumbStandsOutFromADarkPanel)
{
    auto* Rows = new UVerticalBox;
    for (int Row = 0; Row < 40; ++Row)
        Rows->AddChild(new UBaseTextBlockWidget(FText::FromString(QString::number(Row)), EFontSize::Body));
    auto* Scroll = new UBaseScrollBoxWidget(Rows);
    Show(Column{new USizeBox({200, 120}, Scroll), Stretch{}});
    QScrollBar* Bar = nullptr;
    for (QScrollBar* Each : Scroll->findChildren<QScrollBar*>())
        if (Each->orientation() == Qt::Vertical)
            Bar = Each;
    ASSERT_TRUE(Bar && Bar->isVisible());
    QStyleOptionSlider Option;
    Option.initFrom(Bar);
    Option.orientation = Qt::Vertical;
    Option.minimum = Bar->minimum();
    Option.maximum = Bar->maximum();
    Option.sliderPosition = Bar->sliderPosition();
    Option.pageStep = Bar->pageStep();
    const QRect Thumb = Bar->style()->subControlRect(QStyle::CC_ScrollBar, &Option, QStyle::SC_ScrollBarSlider, Bar);
    ASSERT_FALSE(Thumb.isEmpty());
    const QColor Shown = Bar->grab().toImage().pixelColor(Thumb.center());
    const QColor Panel = Style::Color("Panel").ToQColor();
    EXPECT_GE(qGray(Shown.rgb()) - qGray(Panel.rgb()), 48) << Shown.name().toStdString();
}

} // namespace
