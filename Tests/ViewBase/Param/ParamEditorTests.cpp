#include "Platform/UI/TextBlock.h"
#include "Tests/Support/Printers.h"
#include "Tests/Support/WidgetTest.h"
#include "ViewBase/Framework/Page/FoldTabView.h"
#include "ViewBase/Param/BaseParamValuePageView.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/ViewContent.h"
#include "ViewBase/Widget/Controls.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class Param>
std::shared_ptr<Param> NewParam(const QString& Group, const QString& Key, typename Param::ValueType Value,
                                const QString& Name = {})
{
    return std::make_shared<Param>(FText{"Test", Group, Group}, FText{"Test", Key, Name.isEmpty() ? Key : Name}, Value);
}

// Our widgets have no meta-objects of their own, so Qt's search by class cannot tell them apart.
template <class T>
std::vector<T*> FindAll(const QWidget* Parent)
{
    std::vector<T*> Found;
    for (QWidget* Child : Parent->findChildren<QWidget*>())
        if (T* Typed = Cast<T>(Child); Typed && Child->isVisible())
            Found.push_back(Typed);
    return Found;
}

// Notes what the editors report, and how often the objects hear of a change.
struct Recorder : IParamValueNotice {
    Recorder() { bNoticeEnable = true; }
    void NoticeValueChange(const QString& Key, UBaseParamValueView*) override { Changes << Key; }

    template <class Param>
    void Watch(const std::shared_ptr<Param>& Target)
    {
        Target->OnValueApply.Bind(Target, [this](const ParamValuePtr&) { ++Applies; });
        Target->OnValueCommit.Bind(Target, [this](const ParamValuePtr&) { ++Commits; });
    }

    QStringList Changes;
    int Applies = 0;
    int Commits = 0;
};

class ParamEditor : public WidgetTest {
protected:
    template <class View, class Param>
    View* ShowEditor(std::vector<std::shared_ptr<Param>> Params)
    {
        auto* Editor = new View;
        Show(Column{Editor, Stretch{}}.Padding(Style::Grid()));
        for (const auto& Each : Params)
            Notice.Watch(Each);
        Editor->InitView(&Notice, {"Test", "Name", "名称"}, 80, {Params.begin(), Params.end()});
        Settle();
        return Editor;
    }

    void Enter(const QWidget* Field, std::string_view Text)
    {
        Click(Field);
        Key(Qt::Key_A, Qt::ControlModifier);
        Type(Text);
        Key(Qt::Key_Return);
        Settle();
    }

    Recorder Notice;
};

TEST_F(ParamEditor, ABoolEditorShowsMixedValuesAndWritesAllOfThemOnce)
{
    const auto A = NewParam<FParamValueBool>("G", "On", true);
    const auto B = NewParam<FParamValueBool>("G", "On", true);
    const auto C = NewParam<FParamValueBool>("G", "On", false);
    auto* Editor = ShowEditor<UParamValueBoolView>(std::vector{A, B, C});
    EXPECT_EQ(Editor->CKTValue->GetCheckedState(), ECheckBoxState::Undetermined);
    EXPECT_THAT(Notice.Changes, IsEmpty());

    Click(Editor->CKTValue);
    Settle();
    EXPECT_TRUE(A->Value && B->Value && C->Value);
    EXPECT_EQ(Notice.Applies, 3);
    EXPECT_EQ(Notice.Commits, 3);
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.G.On"));

    // C has left its applied value: the back button returns every object to its own.
    ASSERT_EQ(FindAll<UButtonImageWidget>(Editor).size(), 1U);
    const UButtonImageWidget* Back = FindAll<UButtonImageWidget>(Editor).front();
    Click(Back);
    EXPECT_TRUE(A->Value && B->Value && !C->Value);
    EXPECT_EQ(Editor->CKTValue->GetCheckedState(), ECheckBoxState::Undetermined);
    EXPECT_FALSE(Back->isVisible());
}

TEST_F(ParamEditor, AFinishedEntryIsReportedWheneverItChangedAnObject)
{
    // Mixed values show the default, 0: typing 0 used to look like no change.
    const auto A = NewParam<FParamValueFloat>("G", "Width", 0.5f);
    const auto B = NewParam<FParamValueFloat>("G", "Width", 0.7f);
    auto* Mixed = ShowEditor<UParamValueFloatView>(std::vector{A, B});
    EXPECT_TRUE(Mixed->NMBValue->IsMixed());
    Enter(Mixed->NMBValue, "0");
    EXPECT_EQ(A->Value, 0);
    EXPECT_EQ(B->Value, 0);
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.G.Width"));

    // Moved elsewhere and shown silently, then typed back to where it was.
    A->Value = B->Value = 7;
    Mixed->RefreshShowValue(true);
    Notice.Changes.clear();
    Enter(Mixed->NMBValue, "0");
    EXPECT_EQ(A->Value, 0);
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.G.Width"));

    // Escape writes nothing and reports nothing.
    Notice.Changes.clear();
    Click(Mixed->NMBValue);
    Type("42");
    Key(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(A->Value, 0);
    EXPECT_THAT(Notice.Changes, IsEmpty());
}

TEST_F(ParamEditor, AMixedTextIsLeftAloneUnlessTheUserTypes)
{
    const auto A = NewParam<FParamValueString>("G", "Note", QString("客厅"));
    const auto B = NewParam<FParamValueString>("G", "Note", QString("卧室"));
    auto* Editor = ShowEditor<UParamValueStringView>(std::vector{A, B});
    EXPECT_EQ(Editor->TXBValue->GetText(), "");

    Click(Editor->TXBValue);
    Click(QPoint(500, 400));
    Window.setFocus();
    Settle();
    EXPECT_EQ(A->Value, "客厅");
    EXPECT_EQ(B->Value, "卧室");
    EXPECT_THAT(Notice.Changes, IsEmpty());

    Enter(Editor->TXBValue, "hall");
    EXPECT_EQ(A->Value, "hall");
    EXPECT_EQ(B->Value, "hall");
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.G.Note"));
}

TEST_F(ParamEditor, AVectorShowsItsScaleAndWritesWhatIsTypedBackInTheStoredUnit)
{
    const auto Location = NewParam<FParamValueVector>("Matrix", "Location", FVector(12.5, 0, 0));
    ParamSettingRegistry::Register(*Location, {ParamSetting::Scale(10), ParamSetting::Limit({}, {}, 1)});
    auto* Editor = ShowEditor<UParamValueVectorView>(std::vector{Location});
    EXPECT_EQ(Editor->NMBValues[0]->GetShownText(), "125.0");

    Enter(Editor->NMBValues[0], "130");
    EXPECT_THAT(Location->Value, IsNear(FVector(13, 0, 0)));
    EXPECT_EQ(Notice.Commits, 0);
    EXPECT_GE(Notice.Applies, 1);
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.Matrix.Location"));
}

TEST_F(ParamEditor, LimitsAreScaledOnlyByAScaleBeforeThem)
{
    const auto Before = NewParam<FParamValueFloat>("G", "ScaledFirst", 1);
    const auto After = NewParam<FParamValueFloat>("G", "LimitedFirst", 1);
    ParamSettingRegistry::Register(*Before, {ParamSetting::Scale(10), ParamSetting::Limit(0, 10, 1)});
    ParamSettingRegistry::Register(*After, {ParamSetting::Limit(0, 10, 1), ParamSetting::Scale(10)});
    UParamValueFloatView Scaled, Unscaled;
    Scaled.InitView(&Notice, {}, 80, {Before});
    Unscaled.InitView(&Notice, {}, 80, {After});
    EXPECT_EQ(Scaled.NMBValue->MaxValue, 100);
    EXPECT_EQ(Unscaled.NMBValue->MaxValue, 10);
    EXPECT_EQ(Unscaled.NMBValue->GetShownText(), "10.0");
}

TEST_F(ParamEditor, ASizeShowsEachAxisOnWhichTheObjectsAgree)
{
    const auto A = NewParam<FParamValueSize>("G", "Size", FVector2D(1, 2));
    const auto B = NewParam<FParamValueSize>("G", "Size", FVector2D(1.0005, 3));
    auto* Editor = ShowEditor<UParamValueSizeView>(std::vector{A, B});
    EXPECT_FALSE(Editor->NMBValues[0]->IsMixed());
    EXPECT_EQ(Editor->NMBValues[0]->GetValue(), 1);
    EXPECT_TRUE(Editor->NMBValues[1]->IsMixed());

    Enter(Editor->NMBValues[1], "4");
    EXPECT_THAT(A->Value, IsNear(FVector2D(1, 4)));
    EXPECT_THAT(B->Value, IsNear(FVector2D(1.0005, 4)));
}

TEST_F(ParamEditor, OptionEditorsWriteTheIndexOfTheChoice)
{
    const auto Mode = NewParam<FParamValueFloat>("G", "Mode", 1.6f);
    ParamSettingRegistry::Register(*Mode,
                                   {ParamSetting::Options({{"T", "A", "甲"}, {"T", "B", "乙"}, {"T", "C", "丙"}})});
    auto* Combo = ShowEditor<UParamValueFloatComboView>(std::vector{Mode});
    EXPECT_EQ(Combo->CBXValue->GetSelectIndex(), 2);
    EXPECT_THAT(Notice.Changes, IsEmpty());

    auto* Direct = new UParamValueFloatDirectView;
    Window.layout()->addWidget(Direct);
    Direct->InitView(&Notice, {}, 80, {Mode});
    Settle();
    ASSERT_EQ(Direct->OptionButtonList.size(), 3U);
    EXPECT_EQ(Direct->SelectOption, Direct->OptionButtonList[2]);
    Click(Direct->OptionButtonList[0]);
    EXPECT_EQ(Mode->Value, 0);
    EXPECT_EQ(Direct->SelectOption, Direct->OptionButtonList[0]);
    EXPECT_THAT(Notice.Changes, ElementsAre("Test.G.Mode"));
}

// A page that shows what it was given.
struct ProbePage : UBaseParamValuePageView {
    ProbePage() { Column{VCBParamPanel, Stretch{}}.AttachTo(this); }

    QStringList Titles() const
    {
        QStringList Result;
        for (const auto& [Key, View] : ParamValueViewMap)
            Result << Key + "=" + View->GetTitleText();
        return Result;
    }
    int Tabs() const { return static_cast<int>(FindAll<UFoldTabView>(this).size()); }
    void NeedInsertPanelView(const QString& Key, UBaseParamValueView* View) override
    {
        auto* Note = InsertWidgetView<UTextBlock>(Key);
        Note->SetText("在 " + View->GetTitleText() + " 之下");
    }
    void NativeBuildEnd() override { ++BuildEnds; }

    using UBaseParamValuePageView::ParamValueViewMap;
    int BuildEnds = 0;
};

class ParamPage : public WidgetTest {
protected:
    ParamPage()
    {
        RegisterViewContent();
        Show(Page);
    }

    void Build(const ParamValueList& Params)
    {
        Page->BuildParamValueList(Params);
        Settle();
    }

    ProbePage* Page = new ProbePage;
};

TEST_F(ParamPage, GroupsGetFoldTabsOnlyWhenThereAreSeveral)
{
    const auto Width = NewParam<FParamValueFloat>("Shape", "Width", 1);
    const auto Height = NewParam<FParamValueFloat>("Shape", "Height", 2);
    Build({Width, Height});
    EXPECT_EQ(Page->Tabs(), 0);
    EXPECT_EQ(Page->ParamValueViewMap.size(), 2U);

    const auto Unnamed = std::make_shared<FParamValueBool>(FText{}, FText{"Test", "Shown", "显示"}, true);
    Build({Width, Unnamed, Height});
    EXPECT_EQ(Page->Tabs(), 1);
    EXPECT_EQ(Page->ParamValueViewMap.size(), 3U);

    EXPECT_EQ(Page->BuildEnds, 1);

    Build({});
    EXPECT_EQ(Page->Tabs(), 0);
    EXPECT_TRUE(Page->ParamValueViewMap.empty());
}

TEST_F(ParamPage, ObjectsShareAnEditorPerKeyAndEachGroupKeepsItsOwnNames)
{
    // Two groups with one name key: the second used to rename the first's editor and drop its later parameter.
    const auto WallSize = NewParam<FParamValueFloat>("Wall", "Size", 10, "厚度");
    const auto LampSize = NewParam<FParamValueBool>("Lamp", "Size", true, "大灯");
    const auto OtherWallSize = NewParam<FParamValueFloat>("Wall", "Size", 20, "厚度");
    const auto Mismatch = NewParam<FParamValueString>("Wall", "Size", QString("x"));
    Build({WallSize, LampSize, OtherWallSize, Mismatch});
    EXPECT_THAT(Page->Titles(), ElementsAre("Test.Wall.Size=厚度", "Test.Lamp.Size=大灯"));
    EXPECT_EQ(Page->FindParamValueView("test.wall.size")->GetParamValueList().size(), 2U);
    EXPECT_TRUE(Page->FindParamValueView("Test.Wall.Size")->IsMultiValue());
}

TEST_F(ParamPage, AWidgetIsInsertedRightBelowTheEditorOfItsKey)
{
    Page->InsertPanelKeyList = {"test.sun.yaw"};
    Build({NewParam<FParamValueFloat>("Sun", "Yaw", 0, "方位"), NewParam<FParamValueFloat>("Sun", "Pitch", 0)});
    const QWidget* Inserted = Page->FindInsertedWidget("Test.Sun.Yaw");
    ASSERT_TRUE(Inserted);
    const QWidget* Box = Inserted->parentWidget();
    const auto Position = [&](const QWidget* Child) { return Box->layout()->indexOf(Child); };
    EXPECT_EQ(Position(Inserted), Position(Page->FindParamValueView("Test.Sun.Yaw")) + 1);
    EXPECT_EQ(Position(Page->FindParamValueView("Test.Sun.Pitch")), Position(Inserted) + 1);
}

TEST_F(ParamPage, AnOverrideReplacesTheEditorOfOneKeyOnly)
{
    Page->OverrideViewMap["test.g.mode"] = UParamValueFloatDirectView::LayoutPath;
    Page->TitleWidthMap["Test.G"] = 40;
    Build({NewParam<FParamValueFloat>("G", "Mode", 0), NewParam<FParamValueFloat>("G", "Width", 0)});
    EXPECT_TRUE(Cast<UParamValueFloatDirectView>(Page->FindParamValueView("Test.G.Mode")));
    EXPECT_TRUE(Cast<UParamValueFloatView>(Page->FindParamValueView("Test.G.Width")));
    EXPECT_EQ(Page->FindParamValueView("Test.G.Width")->GetTitleWidth(), 40);
}

} // namespace
