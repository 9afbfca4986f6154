#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/UI/ColorSpace.h"
#include "Tests/Journeys/Harness/InterfaceJourney.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/ColorPanel/ColorPanelView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/Param/ColorSwatchWidget.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Param/ParamValueViews.h"
#include "ViewBase/Setting/SettingView.h"
#include "ViewBase/Widget/AreaSlideLineWidget.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/InputKeySelector.h"

namespace {

using Page = EViewPageType;
using testing::ElementsAre;

// A property page of two objects whose colours differ.
struct TintPage : UBaseParamValuePageView {
    TintPage()
    {
        bNoticeEnable = true;
        InsertPanelKeyList = {"Light.Shape.Yaw"};
        Column{VCBParamPanel, Stretch{}}.Padding(Style::Grid()).AttachTo(this);
    }

    void NativeShow() override { BuildParamValueList({First, Second, Name, Shown, Location, Size, Yaw}); }
    void NeedInsertPanelView(const QString& Key, UBaseParamValueView* View) override
    {
        Dial = Controls::AngleDial(0, {0, 360});
        InsertWidgetView(Key, Row{Stretch{}, Dial, Stretch{}}.ToWidget());
        Cast<UParamValueFloatView>(View)->SetAnglePanel(Dial);
    }
    void NoticeValueChange(const QString& Key, UBaseParamValueView*) override { Changes << Key; }

    const FText Group{"Light", "Base", "灯光"};
    std::shared_ptr<FParamValueColor> First =
        std::make_shared<FParamValueColor>(Group, FText{"Light", "Tint", "颜色"}, FLinearColor{1, 0, 0, 1});
    std::shared_ptr<FParamValueColor> Second =
        std::make_shared<FParamValueColor>(Group, FText{"Light", "Tint", "颜色"}, FLinearColor{0, 0, 1, 1});
    const FText Shape{"Light", "Shape", "形状"};
    std::shared_ptr<FParamValueString> Name =
        std::make_shared<FParamValueString>(Group, FText{"Light", "Name", "名称"}, QString("吊灯"));
    std::shared_ptr<FParamValueBool> Shown =
        std::make_shared<FParamValueBool>(Group, FText{"Light", "Shown", "投射阴影"}, true);
    std::shared_ptr<FParamValueVector> Location =
        std::make_shared<FParamValueVector>(Shape, FText{"Light", "Location", "位置"}, FVector(120, 80, 260));
    std::shared_ptr<FParamValueSize> Size =
        std::make_shared<FParamValueSize>(Shape, FText{"Light", "Size", "尺寸"}, FVector2D(40, 40));
    std::shared_ptr<FParamValueFloat> Yaw =
        std::make_shared<FParamValueFloat>(Shape, FText{"Light", "Yaw", "朝向"}, 45.0f);
    UAnglePanelWidget* Dial = nullptr;
    QStringList Changes;
};

struct Settings : InterfaceJourney {
    void SetUp() override
    {
        FProjectClasses Classes = RegisterProject();
        RegisterLayout<TintPage>(GetLayoutPath(Page::SceneProperty));
        Start(std::move(Classes));
        SignIn();
    }

    USettingView* OpenSettings()
    {
        Click(FindNamed("MainSetting"));
        return Cast<USettingView>(Main().FindPage(Page::Setting));
    }

    void Enter(const QWidget* Field, const QString& Text)
    {
        Click(Field);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Text);
        Tap(Qt::Key_Return);
    }

    static USettingModule& Module() { return *USettingModule::Get(); }
};

TEST_F(Settings, SoftwareEditsWaitForApplyAndATabChangeDropsThem)
{
    UMainGameInstance::Get()->AppVersion = *FVersion::Parse("1.4.2+main+rc");
    USettingView* Page = OpenSettings();
    ASSERT_TRUE(Page && Page->isVisible());
    Screenshot("settings-software");
    const auto FindLockFps = [&] {
        return Cast<UParamValueFloatView>(Page->FindParamValueView("Setting.Show.LockFPS"));
    };
    Enter(FindLockFps()->NMBValue, "30");
    EXPECT_EQ(Module().LockFPSValue, 60);

    Click(Page->BTNAbout);
    EXPECT_TRUE(ShowsText("版本: 1.4.2(main/rc)"));
    EXPECT_FALSE(Page->BTNApply->isVisible());
    Click(Page->BTNSoftware);
    EXPECT_EQ(FindLockFps()->NMBValue->GetValue(), 60);

    Enter(FindLockFps()->NMBValue, "30");
    Click(Page->BTNApply);
    EXPECT_EQ(Module().LockFPSValue, 30);
    EXPECT_TRUE(Main().IsPageShow(Page::Setting));
    Click(Page->BTNConfirm);
    EXPECT_FALSE(Main().IsPageShow(Page::Setting));
}

TEST_F(Settings, AChosenKeyIsTheEntrysOwnUntilItIsApplied)
{
    USettingView* Page = OpenSettings();
    Click(Page->BTNKeyboard);
    const auto& Rows = UInputModule::Get()->GetSettingMap();
    const auto Named = [&](int Index) { return std::next(Rows.begin(), Index)->second; };
    USettingKeyView* Forward = Page->FindKeyView(Named(0).ShowName.ToString());
    USettingKeyView* Backward = Page->FindKeyView(Named(1).ShowName.ToString());
    ASSERT_TRUE(Forward && Backward);
    const FInputKeyChord BackwardBefore = *Backward->GetChord();
    const FInputKeyChordMap BindingsBefore = Module().KeyChordMap;
    Screenshot("settings-keyboard");

    // The chord of another entry moves here; a mouse button is refused.
    Click(Forward->IKSValue);
    EXPECT_TRUE(Forward->IKSValue->IsSelectingKey());
    ASSERT_EQ(BackwardBefore.Key.Name, "S");
    Tap(Qt::Key_S);
    EXPECT_EQ(Forward->GetChord()->Key, BackwardBefore.Key);
    EXPECT_FALSE(Backward->GetChord()->Key.IsValid());
    Click(Forward->IKSValue);
    Click(Forward->IKSValue, Qt::RightButton);
    EXPECT_EQ(Forward->GetChord()->Key, BackwardBefore.Key);
    Click(Backward->IKSValue);
    Tap(Qt::CTRL | Qt::Key_K);
    EXPECT_EQ(Backward->IKSValue->GetText(), "Ctrl+K");

    // Nothing reached the settings yet.
    EXPECT_EQ(Module().KeyChordMap.size(), BindingsBefore.size());
    Click(Page->BTNConfirm);
    EXPECT_FALSE(Main().IsPageShow(Page::Setting));
    const auto BoundChord = [&] {
        const std::shared_ptr<FInputKeyChord>* Bound = FindValue(Module().KeyChordMap, Named(1).InputType);
        return Bound && *Bound ? (*Bound)->GetDisplayName() : QString();
    };
    EXPECT_EQ(BoundChord(), "Ctrl+K");

    // A chord chosen and never applied changes nothing, not even in part.
    OpenSettings();
    Click(Page->FindKeyView(Named(1).ShowName.ToString())->IKSValue);
    Tap(Qt::SHIFT | Qt::Key_J);
    EXPECT_EQ(BoundChord(), "Ctrl+K");
    Click(Page->GetFloatingPanel()->findChild<QWidget*>("BTNClose"));
    EXPECT_FALSE(Main().IsPageShow(Page::Setting));
    EXPECT_EQ(BoundChord(), "Ctrl+K");
}

TEST_F(Settings, AColourIsPickedBesideItsPageAndACancelGivesEveryObjectItsOwn)
{
    auto* Tints = Cast<TintPage>(Main().ShowPage(Page::SceneProperty));
    Step(2);
    auto* Editor = Cast<UParamValueColorView>(Tints->FindParamValueView("Light.Base.Tint"));
    ASSERT_TRUE(Editor && Editor->IsMultiValue());

    Click(Editor->ColorValue);
    auto* Panel = Cast<UColorPanelView>(Main().FindPage(Page::ColorPanel));
    ASSERT_TRUE(Panel && Main().IsPageShow(Page::ColorPanel) && Main().IsPageShow(Page::SceneProperty));
    Screenshot("colour-panel");
    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Main().IsPageShow(Page::ColorPanel));
    EXPECT_TRUE(Main().IsPageShow(Page::SceneProperty));
    Click(Editor->ColorValue);
    Click(Panel->WRBColorList->GetChildAt(10));
    EXPECT_EQ(Tints->First->Value, Tints->Second->Value);
    Click(Panel->BTNCancel);
    EXPECT_FALSE(Main().IsPageShow(Page::ColorPanel));
    EXPECT_EQ(Tints->First->Value, (FLinearColor{1, 0, 0, 1}));
    EXPECT_EQ(Tints->Second->Value, (FLinearColor{0, 0, 1, 1}));
    EXPECT_TRUE(Tints->Changes.isEmpty());

    Click(Editor->ColorValue);
    const QPoint Wheel = CentreOf(Panel->BDRColorWheel);
    Drag(Wheel, Wheel + QPoint(-200, 0));
    Click(Panel->BTNConfirm);
    EXPECT_EQ(Tints->First->Value, Tints->Second->Value);
    EXPECT_NEAR(ColorSpace::LinearToHsv(Tints->First->Value).H, 180, 1);
    EXPECT_THAT(Tints->Changes, ElementsAre("Light.Base.Tint"));
}

TEST_F(Settings, ADialShowsItsNumberAndSetsItWhenDragged)
{
    auto* Tints = Cast<TintPage>(Main().ShowPage(Page::SceneProperty));
    Step(2);
    ASSERT_TRUE(Tints->Dial && Tints->Dial->isVisible());
    EXPECT_EQ(Tints->Dial->GetCurrentAngle(), 45);

    // Straight up from the centre is a quarter of the way round.
    const QPoint Centre = CentreOf(Tints->Dial);
    Drag(Centre + QPoint(-30, 0), Centre + QPoint(0, -30));
    EXPECT_NEAR(Tints->Yaw->Value, 90, 2);
    EXPECT_NEAR(Tints->Dial->GetCurrentAngle(), 90, 2);
    EXPECT_THAT(Tints->Changes, ElementsAre("Light.Shape.Yaw"));
    Screenshot("property-dial");

    const auto* Number = Cast<UParamValueFloatView>(Tints->FindParamValueView("Light.Shape.Yaw"))->NMBValue;
    Enter(Number, "180");
    EXPECT_EQ(Tints->Dial->GetCurrentAngle(), 180);
}

TEST_F(Settings, TheFixedPanelIsResizedByItsEdgeWithinLimits)
{
    Click(FindNamed("MainWorkHome"));
    auto* Line = Find<UAreaSlideLineWidget>();
    ASSERT_TRUE(Line);
    const QPoint Edge = CentreOf(Line);
    Drag(Edge, Edge + QPoint(100, 0));
    EXPECT_NEAR(Line->GetCurrentSize(), Style::Size("PanelWidth") + 100, 1);
    Drag(CentreOf(Line), QPoint(0, Edge.y()));
    EXPECT_EQ(Line->GetCurrentSize(), 240);

    // Widened on a large window, it keeps within its share of a smaller one.
    Drag(CentreOf(Line), QPoint(Window().width() - 10, Edge.y()));
    const int Wide = Line->GetCurrentSize();
    Window().resize(1000, 600);
    ASSERT_TRUE(WaitUntil([&] { return Line->GetCurrentSize() < Wide; }));
    EXPECT_LT(Line->GetCurrentSize(), 0.5 * 1000);
}

} // namespace
