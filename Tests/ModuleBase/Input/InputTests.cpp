#include "ModuleBase/Input/InputExtensions.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/Input/ViewportInput.h"
#include "Platform/World/PlayerController.h"
#include "Tests/Support/Obstacles.h"
#include "Tests/Support/Printers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using enum EInputActionType;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<QString>;

struct RecordingWork : InputWork, IInputWorkNotice {
    explicit RecordingWork(Lines& InHeard) : Heard(InHeard) {}

    void Note(const QString& What)
    {
        const FVector2D At = UInputModule::Get()->ViewMousePosition;
        const QString Line = QString("%1 %2,%3").arg(What).arg(At.x).arg(At.y);
        if (Heard.empty() || Heard.back() != Line)
            Heard.push_back(Line);
    }

    static QString NameOf(EInputButton Button) { return QString("LMR"[static_cast<int>(Button)]); }

    void Press(EInputButton Button) override { Note("press " + NameOf(Button)); }
    void Click(EInputButton Button) override { Note("click " + NameOf(Button)); }
    void Drag(EInputButton, EDragPhase Phase) override
    {
        Note(QStringList{"start", "drag", "end"}[static_cast<int>(Phase)]);
    }
    void CancelDrag(EInputButton Button) override { Note("cancel " + NameOf(Button)); }
    void Hover() override { Note("hover"); }
    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override
    {
        Heard.push_back(QString("%1: %2 to %3").arg(NoticeOrder).arg(EnumName(Previous), EnumName(New)));
    }

    Lines& Heard;
};

// Events are sent without frames between them, as when the frames are slow.
class Input : public testing::Test {
protected:
    Input()
    {
        Window.resize(800, 600);
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Module = App.GetWorld()->FindActor<AGameModeBase>()->CreateComponent<UInputModule>();
        Module->RegisterComponent();
    }

    void Switch(EInputWorkType Type) { Module->SetNowWork(Type, std::make_shared<RecordingWork>(Mouse)); }

    UInputFunction* Listen(EInputActionType Action, int Mask)
    {
        UInputFunction* Function = Module->NewFunction(Action, Mask);
        Function->OnInput.Bind(
            Module, [this, Action](int Event) { Keys.push_back(EnumName(Action) + QString(" %1").arg(Event)); });
        return Function;
    }

    void Play()
    {
        do
            App.StepFrame(0.2F);
        while (!App.GetInput().GetQueue().IsEmpty());
    }

    Lines Played(Lines& Heard)
    {
        Play();
        return std::exchange(Heard, {});
    }

    void SendKey(QEvent::Type Type, Qt::Key Key, quint32 ScanCode, bool bRepeat = false)
    {
        QKeyEvent Event(Type, Key, {}, ScanCode, 0, 0, {}, bRepeat);
        QApplication::sendEvent(&Window, &Event);
    }

    void Move(QPoint To) { QTest::mouseMove(Window.windowHandle(), To); }
    void Press(Qt::MouseButton Button, QPoint At) { QTest::mousePress(Window.windowHandle(), Button, {}, At); }
    void Release(Qt::MouseButton Button, QPoint At) { QTest::mouseRelease(Window.windowHandle(), Button, {}, At); }
    void Tap(Qt::Key Key, Qt::KeyboardModifiers Held = {}) { QTest::keyClick(Window.windowHandle(), Key, Held); }

    Lines Mouse;
    Lines Keys;
    Engine App;
    GameWindow& Window = App.GetWindow();
    UInputModule* Module;
};

TEST_F(Input, TicksSeeAGestureInOrderThoughItFellWithinOneFrame)
{
    Switch(EInputWorkType::Scene);
    Press(Qt::LeftButton, {100, 50});
    Release(Qt::LeftButton, {104, 50});
    EXPECT_THAT(Played(Mouse), ElementsAre("hover 100,50", "press L 100,50", "click L 104,50", "hover 104,50"));

    Press(Qt::MiddleButton, {104, 50});
    Release(Qt::MiddleButton, {300, 50});
    EXPECT_THAT(Played(Mouse),
                ElementsAre("press M 104,50", "start 109,50", "drag 300,50", "end 300,50", "hover 300,50"));

    QTest::mouseDClick(Window.windowHandle(), Qt::LeftButton, {}, {300, 50});
    EXPECT_EQ(std::ranges::count(Played(Mouse), "click L 300,50"), 2);
}

TEST_F(Input, OnlyTheRightButtonClicksWithoutARecordedPress)
{
    for (const Qt::MouseButton Button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        Press(Button, {9, 9});
    Play();
    Switch(EInputWorkType::Scene);
    for (const Qt::MouseButton Button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
        Release(Button, {9, 9});
    EXPECT_THAT(Played(Mouse), ElementsAre("hover 9,9", "click R 9,9", "hover 9,9"));

    Module->SimulatePress(true);
    EXPECT_THAT(Played(Mouse), ElementsAre("press L 9,9", "drag 9,9"));
}

// Escape, a second button and a switch of the work each end a drag once; the release that follows is heard by nobody.
TEST_F(Input, ADragBrokenOffOrEndedEarlyEndsOnceAndItsReleaseIsNotHeard)
{
    const auto Count = [](const Lines& Heard, const QString& Start) {
        return std::ranges::count_if(Heard, [&](const QString& Line) { return Line.startsWith(Start); });
    };
    const auto StartDrag = [&] {
        Press(Qt::LeftButton, {100, 50});
        Move({200, 50});
        const Lines Heard = Played(Mouse);
        ASSERT_EQ(Count(Heard, "start"), 1);
        ASSERT_TRUE(Module->IsAnyDragging());
    };
    Switch(EInputWorkType::Scene);

    StartDrag();
    EXPECT_TRUE(Module->CancelDrags());
    EXPECT_FALSE(Module->CancelDrags()) << "only one drag ran";
    Release(Qt::LeftButton, {250, 50});
    Lines Heard = Played(Mouse);
    EXPECT_EQ(Count(Heard, "cancel L"), 1);
    EXPECT_EQ(Count(Heard, "end") + Count(Heard, "click"), 0);

    StartDrag();
    Press(Qt::RightButton, {200, 50});
    Release(Qt::RightButton, {200, 50});
    Release(Qt::LeftButton, {250, 50});
    Heard = Played(Mouse);
    EXPECT_EQ(Count(Heard, "cancel L"), 1);
    EXPECT_EQ(Count(Heard, "press R") + Count(Heard, "click") + Count(Heard, "end"), 0)
        << "the right button only broke off";

    StartDrag();
    Switch(EInputWorkType::Home);
    Release(Qt::LeftButton, {250, 50});
    Heard = Played(Mouse);
    EXPECT_EQ(Count(Heard, "end"), 1) << "the work it began in saw its end";
    EXPECT_EQ(Count(Heard, "click") + Count(Heard, "cancel"), 0);
    EXPECT_FALSE(Module->IsAnyDragging());
}

TEST_F(Input, WidgetsKeepTheirClicksAndTextBoxesTheirKeys)
{
    Switch(EInputWorkType::Scene);
    Listen(GizmoClose, InputEvent::Press);
    Listen(SolutionSave, InputEvent::Release);
    Listen(SoftwareESC, InputEvent::Press);
    Module->GetController()->GetInputComponent().BindKey(EKeys::Tab, ETriggerEvent::Completed,
                                                         {Module, [this] { Keys.push_back("Tab"); }});
    auto* Box = new QLineEdit(&Window);
    auto* List = new QListWidget(&Window);
    auto* Button = new QPushButton(&Window);
    Box->setFocusPolicy(Qt::ClickFocus);
    Button->move(400, 400);
    for (QWidget* Widget : std::initializer_list<QWidget*>{Box, List, Button})
        Widget->show();

    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, {405, 405});
    EXPECT_THAT(Played(Mouse), ElementsAre("hover 405,405"));

    List->setFocus();
    Tap(Qt::Key_G);
    EXPECT_THAT(Played(Keys), ElementsAre("GizmoClose 1"));

    Box->setFocus();
    Tap(Qt::Key_G);
    Tap(Qt::Key_S, Qt::ControlModifier);
    Tap(Qt::Key_Tab);
    Tap(Qt::Key_Escape);
    EXPECT_THAT(Played(Keys), ElementsAre("Tab", "SoftwareESC 1"));
    EXPECT_EQ(Box->text(), "g");
    QTest::keyPress(Window.windowHandle(), Qt::Key_Shift);
    EXPECT_TRUE(Module->IsKeyDown(EKeys::LeftShift)) << "a panel's handler does not wait for the next frame";
    QTest::keyRelease(Window.windowHandle(), Qt::Key_Shift);

    Press(Qt::LeftButton, {700, 100});
    Tap(Qt::Key_Tab);
    EXPECT_TRUE(Window.hasFocus());
    EXPECT_THAT(Played(Keys), ElementsAre("Tab"));
    Release(Qt::LeftButton, {700, 100});
}

TEST_F(Input, ChordsNeedExactlyTheirLeftModifiersAsTheyWereWhenTheKeyWentDown)
{
    constexpr quint32 Z = 52, LeftControl = 37, RightControl = 105;
    Listen(RoamBack, InputEvent::Hold);
    for (const EInputActionType Action : {SolutionSave, SolutionSaveAs, SolutionUndo})
        Listen(Action, InputEvent::Release);
    Tap(Qt::Key_S, Qt::ControlModifier);
    Tap(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_THAT(Played(Keys), ElementsAre("SolutionSave 4", "SolutionSaveAs 4"));

    enum class EOrder { ControlUpLast, ControlUpFirst, ControlDownLate };
    const auto Undo = [&](quint32 Control, EOrder Order) {
        if (Order != EOrder::ControlDownLate)
            SendKey(QEvent::KeyPress, Qt::Key_Control, Control);
        SendKey(QEvent::KeyPress, Qt::Key_Z, Z);
        SendKey(QEvent::KeyRelease, Qt::Key_Z, Z, true);
        SendKey(QEvent::KeyPress, Qt::Key_Z, Z, true);
        if (Order == EOrder::ControlUpFirst)
            SendKey(QEvent::KeyRelease, Qt::Key_Control, Control);
        if (Order == EOrder::ControlDownLate)
            SendKey(QEvent::KeyPress, Qt::Key_Control, Control);
        SendKey(QEvent::KeyRelease, Qt::Key_Z, Z);
        SendKey(QEvent::KeyRelease, Qt::Key_Control, Control);
        return Played(Keys);
    };
    EXPECT_THAT(Undo(LeftControl, EOrder::ControlUpLast), ElementsAre("SolutionUndo 4"));
    EXPECT_THAT(Undo(LeftControl, EOrder::ControlUpFirst), ElementsAre("SolutionUndo 4"))
        << "a quick hand lets go of Control first";
    EXPECT_THAT(Undo(LeftControl, EOrder::ControlDownLate), IsEmpty());
    EXPECT_THAT(Undo(RightControl, EOrder::ControlUpLast), IsEmpty());
}

TEST_F(Input, AHeldKeyTriggersEveryFrameUntilTheFocusGoes)
{
    Switch(EInputWorkType::Scene);
    Listen(RoamForward, InputEvent::Press | InputEvent::Hold);
    Listen(SceneDelete, InputEvent::Release);
    QTest::keyPress(&Window, Qt::Key_W);
    QTest::keyPress(&Window, Qt::Key_Delete);
    EXPECT_THAT(Played(Keys), ElementsAre("RoamForward 1", "RoamForward 2"));
    EXPECT_THAT(Played(Keys), ElementsAre("RoamForward 2"));
    Press(Qt::LeftButton, {10, 10});
    Move({50, 10});
    Play();

    QEvent Deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&Window, &Deactivate);
    Play();
    Keys.clear();
    EXPECT_THAT(Played(Keys), IsEmpty());
    EXPECT_THAT(Mouse, testing::Contains("end 50,10"));
    Release(Qt::LeftButton, {50, 10});
}

TEST_F(Input, TheWorkChoosesTheKeysAndAModalPopupSilencesThem)
{
    Listen(SceneDelete, InputEvent::Release);
    Listen(HomeDelete, InputEvent::Release);
    Listen(SoftwareESC, InputEvent::Press);
    EXPECT_EQ(Module->NewFunction(SceneDelete, InputEvent::Press), nullptr);
    RecordingWork Late(Keys), Early(Keys);
    UInputModule::AddWorkNotice(&Late, 1);
    UInputModule::AddWorkNotice(&Early);
    UInputModule::SortWorkNotice();

    Switch(EInputWorkType::Home);
    Tap(Qt::Key_Delete);
    Tap(Qt::Key_Escape);
    EXPECT_THAT(Played(Keys), ElementsAre("0: Global to Home", "1: Global to Home", "HomeDelete 4", "SoftwareESC 1"));

    QTest::keyPress(&Window, Qt::Key_Delete);
    Play();
    Switch(EInputWorkType::Scene);
    Keys.clear();
    QTest::keyRelease(&Window, Qt::Key_Delete);
    EXPECT_THAT(Played(Keys), IsEmpty()) << "a key pressed in one work does nothing in the next";

    Module->bUIModal = true;
    Tap(Qt::Key_Delete);
    Module->CallKeyAction(HomeDelete);
    Press(Qt::LeftButton, {5, 5});
    EXPECT_THAT(Played(Keys), ElementsAre("HomeDelete 4"));
    EXPECT_EQ(Mouse.back(), "press L 5,5");
    Release(Qt::LeftButton, {5, 5});
}

TEST_F(Input, BindingsChangeRemoveAndRestoreKeys)
{
    const UInputFunction* Function = Listen(GizmoTransform, InputEvent::Press);
    const auto Bind = [&](std::optional<FInputKeyChord> Chord) {
        Module->IC_ApplyInputMap(
            {{GizmoLock, nullptr}, {GizmoTransform, Chord ? std::make_shared<FInputKeyChord>(*Chord) : nullptr}});
    };
    const auto Fires = [&](Qt::Key Key, Qt::KeyboardModifiers Held = {}) {
        Tap(Key, Held);
        return !Played(Keys).empty();
    };
    Switch(EInputWorkType::Scene);
    EXPECT_TRUE(Fires(Qt::Key_1));
    EXPECT_FALSE(Fires(Qt::Key_1, Qt::KeypadModifier));

    Bind(FInputKeyChord{.Key = {"two"}, .bShift = true});
    EXPECT_EQ(Function->GetChord().GetDisplayName(), "Shift+2");
    EXPECT_FALSE(Fires(Qt::Key_1));
    EXPECT_TRUE(Fires(Qt::Key_At, Qt::ShiftModifier));

    Bind(std::nullopt);
    Switch(EInputWorkType::Home);
    Switch(EInputWorkType::Scene);
    EXPECT_FALSE(Fires(Qt::Key_At, Qt::ShiftModifier));

    Switch(EInputWorkType::Home);
    Bind(FInputKeyChord{{"One"}});
    EXPECT_FALSE(Function->HasCustomChord());
    EXPECT_FALSE(Fires(Qt::Key_1));
    Switch(EInputWorkType::Scene);
    EXPECT_TRUE(Fires(Qt::Key_1));
}

TEST_F(Input, EveryActionHasARowAndListedActionsShareAChordOnlyUnderOneName)
{
    EXPECT_EQ(Module->GetSettingMap().size(), EnumEntries<EInputActionType>().size());
    for (const FInputActionSetting& A : Module->ActionData) {
        EXPECT_EQ(A.ShowName.IsEmpty(), A.DefaultKey.IsAxis());
        for (const FInputActionSetting& B : Module->ActionData)
            EXPECT_EQ(A.ShowName.IsEmpty() || A.ShowName.ToString() == B.ShowName.ToString(),
                      A.ShowName.IsEmpty() || A.GetDefaultChord() == B.GetDefaultChord());
    }
}

TEST_F(Input, AnActionsModifiersShapeItsValue)
{
    const auto Action = std::make_shared<UInputAction>();
    Action->Modifiers = {std::make_shared<UInputModifierDirection>(FVector(2, 3, 4)),
                         std::make_shared<UTestModifier>()};
    const auto Context = std::make_shared<UInputMappingContext>();
    Context->MapKey(Action, {"W"});
    APlayerController& Player = *Module->GetController();
    Player.GetInputSystem().AddMappingContext(Context, 5);
    FVector Value(0);
    Player.GetInputComponent().BindAction(Action, ETriggerEvent::Started,
                                          {Module, [&](const FVector& Given) { Value = Given; }});
    Listen(RoamForward, InputEvent::Press);

    Tap(Qt::Key_W);
    EXPECT_THAT(Played(Keys), IsEmpty()) << "the higher priority takes the key";
    EXPECT_EQ(Value, FVector(2, 0.5, 4));
}

TEST_F(Input, ThePointerFindsSurfacesOrAPointInTheAir)
{
    UWorld& World = *App.GetWorld();
    auto* Pawn = World.SpawnActor<APawn>();
    auto* Camera = Pawn->CreateComponent<UCameraComponent>();
    Camera->SetWorldLocation({-300, 0, 0});
    Module->GetController()->Possess(Pawn);
    Move({400, 300});
    Play();
    EXPECT_THAT(Module->GetMouseHitPoint().Point, IsNear(FVector(700, 0, 0)));
    EXPECT_EQ(Module->GetMouseHitPoint().Normal, FVector(0));

    AActor* Wall = SpawnBlock(World, {{0, -50, -50}, {10, 50, 50}})->GetOwner();
    auto* Sign = SpawnBlock(World, {{-100, -5, -5}, {-90, 5, 5}});
    Sign->SetCollisionProfileName("AssistSign");
    EXPECT_THAT(Module->GetMouseHitPoint().Point, IsNear(FVector(0))) << "the origin is a place like any other";
    EXPECT_THAT(Module->GetMouseHitPoint().Normal, IsNear(-Math::Forward));
    EXPECT_EQ(Module->GetRayHit(Module->GetMouseTraceLine(), {.bWithAssistSigns = true})->Component, Sign);
    EXPECT_FALSE(Module->GetRayHit(Module->GetMouseTraceLine(), {{Wall}}));

    Switch(EInputWorkType::Home);
    Module->GetController()->bEnableClickEvents = true;
    Wall->OnClicked.Add(Wall, [&](AActor*, const FKey&) { Mouse.push_back("clicked"); });
    Wall->OnReleased.Add(Wall, [&](AActor*, const FKey&) { Mouse.push_back("released"); });
    QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, {400, 300});
    EXPECT_THAT(Played(Mouse),
                ElementsAre("clicked", "press L 400,300", "released", "click L 400,300", "hover 400,300"));

    Camera->ProjectionMode = ECameraProjectionMode::Orthographic;
    Camera->SetWorldLocation({500, 0, 0});
    EXPECT_TRUE(Module->GetRayHit(Module->GetMouseTraceLine())) << "the plan also shows what is behind its camera";
    Module->GetThroughActors.Bind(Wall, [&] { return std::vector<const AActor*>{Wall}; });
    EXPECT_THAT(Module->GetMouseHitPoint().Point, IsNear(FVector(1500, 0, 0)));
}

} // namespace
