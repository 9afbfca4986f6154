#pragma once

#include "Platform/World/Engine.h"

#include <QKeySequence>

// Runs the real application in this process, on a stepped clock, and works it as a user would. Events enter at the
// window, so they reach whatever lies under the pointer or has the focus. Positions are the window's logical pixels.
class AppDriver {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    // Returns once the start stage has run.
    void Start();
    // With some of the project's classes exchanged, for a test that takes their place.
    void Start(FProjectClasses Classes);
    // Fills in the login view, and returns in the main window. On the local service a new name makes an account.
    void SignIn(const QString& User = "设计师", const QString& Password = "correct horse");
    // Only as far as the click on the login button.
    void SubmitLogin(const QString& User, const QString& Password);
    // After a sign-in or a level reload: steps until the load cover has gone.
    void WaitUntilLoaded();
    // Ends the run as an exit does. Start may follow.
    void Stop();
    // Ends the run as a designer does who quits and leaves the unsaved work: its local copy goes too, so the next start
    // offers nothing back. Stop alone is a crash, after which the copy is offered.
    void StopLeavingWork();
    // Opens the level again as the application does once the designer has left the unsaved work.
    void ReloadLeavingWork();
    bool IsRunning() const { return App != nullptr; }
    GameWindow& Window() const { return App->GetWindow(); }

    // A frame in which the application asks to quit stops it.
    void Step(int Frames = 1);
    // Lets time pass on the application's clock.
    void Advance(float Seconds);
    // Steps until the condition holds, without the application's clock running ahead of the real one, so that no
    // time-out fires while a reply is on its way. False when it gives up.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& Condition);
    // For work that a busy machine stretches beyond any fixed time, such as tracing: steps until the condition holds
    // for as long as the progress moves, and gives up only once it has stood still for as long as WaitUntil waits.
    [[nodiscard]] bool WaitWhileMoving(const std::function<bool()>& Condition, const std::function<double()>& Progress);

    // The first visible widget of a class for which the condition holds, or with an object name; null without one.
    template <class T = QWidget>
    T* Find(const std::function<bool(T&)>& Matches = [](T&) { return true; }) const
    {
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (T* Found = Cast<T>(Widget); Found && Widget->isVisible() && Matches(*Found))
                return Found;
        return nullptr;
    }

    template <class T = QWidget>
    T* FindNamed(const QString& Name) const
    {
        return Find<T>([&](T& Widget) { return Widget.objectName() == Name; });
    }

    QPoint CentreOf(const QWidget* Widget) const;

    // Each of these steps a frame after every event.
    void MoveTo(QPoint Position);
    void Press(Qt::MouseButton Button = Qt::LeftButton);
    void Release(Qt::MouseButton Button = Qt::LeftButton);
    void Click(QPoint Position, Qt::MouseButton Button = Qt::LeftButton);
    // As a hand does: scrolls a widget that its scroll area hides into sight, and aims again at one that moved as the
    // pointer came.
    void Click(const QWidget* Widget, Qt::MouseButton Button = Qt::LeftButton);
    void DoubleClick(QPoint Position);
    // Comes to each point from a little above and to the left of it, as a hand does, and clicks there.
    void ClickAlong(std::initializer_list<QPoint> Points);
    void Drag(QPoint From, QPoint To, Qt::MouseButton Button = Qt::LeftButton);
    // Positive notches turn the wheel away from the user.
    void TurnWheel(int Notches);
    // Turns the wheel over the scroll area that holds the widget until its centre is in sight, as far as it scrolls.
    void ScrollIntoView(const QWidget* Widget);
    void KeyDown(Qt::Key Key);
    void KeyUp(Qt::Key Key);
    // Presses the modifiers and the key, and releases them in reverse: Tap(Qt::CTRL | Qt::Key_Z).
    void Tap(QKeyCombination Chord);
    // Letters outside ASCII arrive as an input method commits them.
    void Type(const QString& Text);

    // Waits for the viewport's finished picture. Leaves build/journeys/<Name>.png and gives the picture.
    QImage Screenshot(const QString& Name);

private:
    void StepBy(float Seconds);
    void StepThroughInput();
    void SendButton(bool bDown, Qt::MouseButton Button, bool bSoonAfterLast = false);
    void SendKey(bool bDown, Qt::Key Key, const QString& Text);

    std::unique_ptr<Engine> App;
    QPoint Pointer;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    int EventTimeMs = 0;
};
