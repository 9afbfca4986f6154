#include "Tests/Journeys/Harness/AppDriver.h"

#include "Module/Home/HomeModule.h"
#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/Input/ViewportInput.h"
#include "Platform/World/Viewport.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Framework/BaseMainView.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <ranges>

namespace {

// How long a wait for the application lasts. The sanitizer builds run several times slower, and their test presets
// multiply it by VELORA_TEST_PATIENCE.
int PatienceMs()
{
    static const int Patience = 60'000 * std::max(1, qEnvironmentVariableIntValue("VELORA_TEST_PATIENCE"));
    return Patience;
}
constexpr int StartStageFrames = 4;

// Sees whether a pass of the event loop laid anything out.
class LayoutWatch : public QObject {
public:
    bool eventFilter(QObject* /*Receiver*/, QEvent* Event) override
    {
        if (Event->type() == QEvent::LayoutRequest)
            bLaidOut = true;
        return false;
    }

    bool bLaidOut = false;
};

// The application's event loop passes many times between two frames, and a layout that a nested one asks for is done
// before the next frame. A pass handles only the requests that were there when it began, so each level of nesting
// takes one of its own: without these passes a widget would stand a few frames where it no longer is, and a click
// computed from its place would land on its neighbour.
void SettleLayouts()
{
    static LayoutWatch* const Watch = [] {
        auto* Each = new LayoutWatch;
        QCoreApplication::instance()->installEventFilter(Each);
        return Each;
    }();
    constexpr int MostPasses = 32;
    for (int Pass = 0; Pass < MostPasses; ++Pass) {
        Watch->bLaidOut = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (!Watch->bLaidOut)
            return;
    }
}

constexpr std::pair<Qt::Key, Qt::KeyboardModifier> ModifierFlags[] = {
    {Qt::Key_Shift, Qt::ShiftModifier}, {Qt::Key_Control, Qt::ControlModifier}, {Qt::Key_Alt, Qt::AltModifier}};

// What a key without Control or Alt types.
QString TextOf(Qt::Key Key, Qt::KeyboardModifiers Modifiers)
{
    if (Key < Qt::Key_Space || Key > Qt::Key_AsciiTilde || Modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    return Modifiers & Qt::ShiftModifier ? QChar(Key) : QChar(Key).toLower();
}

} // namespace

void AppDriver::Start()
{
    Start(RegisterProject());
    // Only a screenshot needs the picture.
    App->GetViewport().SetDrawingEnabled(false);
}

void AppDriver::Start(FProjectClasses Classes)
{
    // A run begins as a new process does, with none of what an earlier run in this process read from its own
    // project folder.
    HiddenSettings::Parse({});
    App = std::make_unique<Engine>(std::move(Classes));
    // There is no window manager to place the window and hand it the focus.
    Window().move(0, 0);
    if (!QTest::qWaitForWindowExposed(&Window(), PatienceMs()))
        qFatal("The window did not appear");
    Window().activateWindow();
    if (!QTest::qWaitForWindowActive(&Window(), PatienceMs()))
        qFatal("The window did not get the focus");
    Step(StartStageFrames);
}

void AppDriver::SignIn(const QString& User, const QString& Password)
{
    SubmitLogin(User, Password);
    WaitUntilLoaded();
}

void AppDriver::SubmitLogin(const QString& User, const QString& Password)
{
    if (!WaitUntil([this] { return FindNamed("BTNLogin"); }))
        qFatal("The login view did not appear");
    for (const auto& [Box, Text] : {std::pair{"TXBUser", User}, std::pair{"TXBPassword", Password}}) {
        Click(FindNamed(Box));
        Tap(Qt::CTRL | Qt::Key_A);
        Tap(Qt::Key_Backspace);
        Type(Text);
    }
    Click(FindNamed("BTNLogin"));
}

void AppDriver::WaitUntilLoaded()
{
    // A server file that is to be opened arrives first, and a reload that has been asked for takes place.
    Step();
    if (!WaitUntil([] { return !USolutionModule::Get() || !USolutionModule::Get()->bFetching; }))
        qFatal("The solution did not arrive");
    Step();
    if (!WaitUntil([] { return UBaseMainView::Get() && UBaseMainView::Get()->IsMainShow(); }))
        qFatal("The main window did not appear");
    // The window shows a first part of the 3D home and builds the rest while frames go on.
    if (!WaitUntil([] { return !UHomeModule::Get() || !UHomeModule::Get()->LayerManager->IsBuilding(); }))
        qFatal("The 3D home was not finished");
    Step();
}

void AppDriver::Stop()
{
    App.reset();
    Buttons = {};
    Modifiers = {};
}

void AppDriver::StopLeavingWork()
{
    if (USolutionModule* Solution = USolutionModule::Get())
        Solution->FinishCache(true);
    Stop();
}

void AppDriver::ReloadLeavingWork()
{
    if (USolutionModule* Solution = USolutionModule::Get())
        Solution->FinishCache(true);
    Engine::Get()->RequestLevelReload();
    WaitUntilLoaded();
}

void AppDriver::Step(int Frames)
{
    for (int Frame = 0; Frame < Frames; ++Frame)
        StepBy(FrameSeconds);
}

void AppDriver::Advance(float Seconds)
{
    constexpr float LongFrameSeconds = 0.1f;
    for (float Left = Seconds; Left > 0; Left -= LongFrameSeconds)
        StepBy(std::min(Left, LongFrameSeconds));
}

bool AppDriver::WaitUntil(const std::function<bool()>& Condition)
{
    const QDeadlineTimer Deadline(PatienceMs());
    QElapsedTimer Clock;
    Clock.start();
    while (!Condition()) {
        if (Deadline.hasExpired())
            return false;
        // Leaves the processor to the threads and processes that are being waited for.
        QThread::msleep(1);
        StepBy(std::min(FrameSeconds, static_cast<float>(Clock.restart()) / 1000));
    }
    return true;
}

bool AppDriver::WaitWhileMoving(const std::function<bool()>& Condition, const std::function<double()>& Progress)
{
    while (!Condition()) {
        const double Before = Progress();
        if (!WaitUntil([&] { return Condition() || Progress() != Before; }))
            return false;
    }
    return true;
}

QPoint AppDriver::CentreOf(const QWidget* Widget) const
{
    if (!Widget)
        qFatal("The widget to point at is not on the screen");
    return Window().mapFromGlobal(Widget->mapToGlobal(Widget->rect().center()));
}

void AppDriver::MoveTo(QPoint Position)
{
    if (!App)
        return;
    Pointer = Position;
    qt_handleMouseEvent(Window().windowHandle(), Pointer, Window().mapToGlobal(Pointer), Buttons, Qt::NoButton,
                        QEvent::MouseMove, Modifiers, ++EventTimeMs);
    StepThroughInput();
}

void AppDriver::Press(Qt::MouseButton Button)
{
    SendButton(true, Button);
}

void AppDriver::Release(Qt::MouseButton Button)
{
    SendButton(false, Button);
}

void AppDriver::Click(QPoint Position, Qt::MouseButton Button)
{
    MoveTo(Position);
    Press(Button);
    Release(Button);
}

void AppDriver::Click(const QWidget* Widget, Qt::MouseButton Button)
{
    ScrollIntoView(Widget);
    const QPointer<const QWidget> Target(Widget);
    MoveTo(CentreOf(Widget));
    // A picture that has just arrived may push it aside in the frame of the move.
    constexpr int MostAims = 4;
    for (int Aim = 0; Aim < MostAims && Target && Target->isVisible() && CentreOf(Target) != Pointer; ++Aim)
        MoveTo(CentreOf(Target));
    Press(Button);
    Release(Button);
}

void AppDriver::DoubleClick(QPoint Position)
{
    Click(Position);
    SendButton(true, Qt::LeftButton, true);
    Release();
}

void AppDriver::ClickAlong(std::initializer_list<QPoint> Points)
{
    for (const QPoint Point : Points) {
        MoveTo(Point - QPoint(20, 20));
        MoveTo(Point);
        Click(Point);
    }
}

void AppDriver::Drag(QPoint From, QPoint To, Qt::MouseButton Button)
{
    constexpr int Moves = 8;
    MoveTo(From);
    Press(Button);
    for (int Move = 1; Move <= Moves; ++Move)
        MoveTo(From + (To - From) * Move / Moves);
    Step();
    Release(Button);
}

void AppDriver::TurnWheel(int Notches)
{
    const QPoint OneNotch(0, Notches < 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep);
    for (int Notch = 0; Notch < std::abs(Notches); ++Notch) {
        QWheelEvent Event(Pointer, Window().mapToGlobal(Pointer), {}, OneNotch, Buttons, Modifiers, Qt::NoScrollPhase,
                          false);
        // Only an event that seems to come from the system is passed on from a widget to its parent.
        QSpontaneKeyEvent::setSpontaneous(&Event);
        qApp->notify(Window().windowHandle(), &Event);
        Step(2);
    }
}

void AppDriver::ScrollIntoView(const QWidget* Widget)
{
    if (!Widget)
        return;
    const QAbstractScrollArea* Area = nullptr;
    for (const QWidget* Each = Widget->parentWidget(); Each && !Area; Each = Each->parentWidget())
        Area = qobject_cast<const QAbstractScrollArea*>(Each);
    if (!Area)
        return;
    const QPointer<const QWidget> Target(Widget);
    const QWidget* Sight = Area->viewport();
    constexpr int MostTurns = 40;
    for (int Turn = 0; Turn < MostTurns && Target; ++Turn) {
        const int Y = Target->mapTo(Sight, Target->rect().center()).y();
        if (Y >= 0 && Y < Sight->height())
            return;
        const int Before = Area->verticalScrollBar()->value();
        MoveTo(Window().mapFromGlobal(Sight->mapToGlobal(Sight->rect().center())));
        TurnWheel(Y < 0 ? 1 : -1);
        if (Area->verticalScrollBar()->value() == Before)
            return;
    }
}

void AppDriver::KeyDown(Qt::Key Key)
{
    SendKey(true, Key, TextOf(Key, Modifiers));
}

void AppDriver::KeyUp(Qt::Key Key)
{
    SendKey(false, Key, TextOf(Key, Modifiers));
}

void AppDriver::Tap(QKeyCombination Chord)
{
    std::vector<Qt::Key> Keys;
    for (const auto& [Key, Modifier] : ModifierFlags)
        if (Chord.keyboardModifiers() & Modifier)
            Keys.push_back(Key);
    Keys.push_back(Chord.key());
    for (const Qt::Key Key : Keys)
        KeyDown(Key);
    for (const Qt::Key Key : Keys | std::views::reverse)
        KeyUp(Key);
}

void AppDriver::Type(const QString& Text)
{
    for (const QChar Character : Text) {
        if (Character.unicode() <= Qt::Key_AsciiTilde) {
            for (const bool bDown : {true, false})
                SendKey(bDown, Qt::Key(Character.toUpper().unicode()), Character);
        } else if (QObject* Focus = QApplication::focusObject()) {
            QInputMethodEvent Event;
            Event.setCommitString(Character);
            QApplication::sendEvent(Focus, &Event);
            Step();
        }
    }
}

QImage AppDriver::Screenshot(const QString& Name)
{
    Step();
    App->GetViewport().Settle(*App->GetWorld());
    QImage Picture = Window().grab().toImage();
    const QDir Folder(Paths::BinaryDir() + "/../journeys");
    Folder.mkpath(".");
    Picture.save(Folder.filePath(Name + ".png"));
    return Picture;
}

void AppDriver::StepBy(float Seconds)
{
    QApplication::processEvents();
    SettleLayouts();
    if (!App)
        return;
    App->StepFrame(Seconds);
    if (App->IsQuitRequested())
        Stop();
}

void AppDriver::StepThroughInput()
{
    do
        Step();
    while (App && !App->GetInput().GetQueue().IsEmpty() && !FramePause::IsPaused());
}

void AppDriver::SendButton(bool bDown, Qt::MouseButton Button, bool bSoonAfterLast)
{
    if (!App)
        return;
    Buttons.setFlag(Button, bDown);
    // Qt tells a double click from two clicks by the events' own times.
    EventTimeMs += bDown && !bSoonAfterLast ? 2 * QApplication::doubleClickInterval() : 1;
    qt_handleMouseEvent(Window().windowHandle(), Pointer, Window().mapToGlobal(Pointer), Buttons, Button,
                        bDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, Modifiers, EventTimeMs);
    StepThroughInput();
    // The end of a mouse lock moves the real cursor, and the news of that must not arrive within a later gesture.
    if (Button == Qt::RightButton && !bDown) {
        QGuiApplication::sync();
        StepThroughInput();
    }
}

void AppDriver::SendKey(bool bDown, Qt::Key Key, const QString& Text)
{
    if (!App)
        return;
    for (const auto& [ModifierKey, Modifier] : ModifierFlags)
        if (Key == ModifierKey)
            Modifiers.setFlag(Modifier, bDown);
    qt_handleKeyEvent(Window().windowHandle(), bDown ? QEvent::KeyPress : QEvent::KeyRelease, Key, Modifiers, Text);
    Step();
}
