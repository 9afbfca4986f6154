#pragma once

#include "Platform/World/Input/InputQueue.h"

#include <QWidget>

class QKeyEvent;

// Watches the application's events and queues those that are meant for the viewport, in logical pixels:
//  - presses and wheel turns that no widget accepted, and pointer moves anywhere in the window;
//  - keys, unless a text box or a widget that grabbed the keyboard has them. Such a widget passes on only Tab,
//    Escape, undo and redo, by ignoring them. The modifier keys count wherever they are pressed.
class ViewportInput : public QObject {
public:
    // Ctrl+Z, Ctrl+Y and the platform's other chords of undo and redo.
    static bool IsUndoOrRedo(const QKeyEvent& Event);

    explicit ViewportInput(QWidget& InViewport);

    InputQueue& GetQueue() { return Queue; }
    // As of the last event, which may be ahead of what the frames have seen.
    bool IsHeldNow(const FKey& Key) const;

    // A captured cursor is hidden, and its motion never ends at an edge.
    void SetCursorCaptured(bool bNewCaptured);
    void MoveCursor(const FVector2D& Position);

protected:
    bool eventFilter(QObject* Receiver, QEvent* Event) override;

private:
    struct HeldKey {
        FKey Key;
        quint32 ScanCode = 0;
        // Known only from the modifier flags of other events.
        bool bImplied = false;
    };

    void OnPointerEvent(const QWidget& Receiver, const QSinglePointEvent& Event);
    void OnKeyPress(const QWidget& Receiver, const QKeyEvent& Event);
    void OnKeyRelease(const QKeyEvent& Event);
    void TrackPointer(const FVector2D& Position);
    void TrackModifiers(Qt::KeyboardModifiers Flags);
    void Press(const HeldKey& Pressed);
    void Release(FKey Key);
    void ReleaseEverything();
    bool IsTyping(const QWidget& Receiver) const;

    QWidget& Viewport;
    InputQueue Queue;
    std::vector<HeldKey> Held;
    FVector2D Cursor{0};
    // Where the cursor was sent, until an event shows that it has arrived.
    std::optional<FVector2D> CursorTarget;
    bool bCaptured = false;
};
