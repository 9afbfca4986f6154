#include "Platform/World/Input/ViewportInput.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

// A captured cursor that comes this near to the viewport's edge goes back to the middle.
constexpr double EdgeMargin = 16;

FVector2D ToVector(QPointF Point)
{
    return {Point.x(), Point.y()};
}

} // namespace

ViewportInput::ViewportInput(QWidget& InViewport) : Viewport(InViewport)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ViewportInput::IsHeldNow(const FKey& Key) const
{
    return std::ranges::find(Held, Key, &HeldKey::Key) != Held.end();
}

void ViewportInput::SetCursorCaptured(bool bNewCaptured)
{
    if (std::exchange(bCaptured, bNewCaptured) == bNewCaptured)
        return;
    CursorTarget.reset();
    if (bCaptured)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void ViewportInput::MoveCursor(const FVector2D& Position)
{
    const QPoint Pixel = QPointF(Position.x, Position.y).toPoint();
    CursorTarget = ToVector(Pixel);
    QCursor::setPos(Viewport.screen(), Viewport.mapToGlobal(Pixel));
}

bool ViewportInput::eventFilter(QObject* Receiver, QEvent* Event)
{
    if (!Receiver->isWidgetType())
        return false;
    const auto& Widget = *static_cast<const QWidget*>(Receiver);
    switch (Event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        OnPointerEvent(Widget, *static_cast<QSinglePointEvent*>(Event));
        break;
    case QEvent::KeyPress:
        OnKeyPress(Widget, *static_cast<QKeyEvent*>(Event));
        break;
    case QEvent::KeyRelease:
        OnKeyRelease(*static_cast<QKeyEvent*>(Event));
        break;
    case QEvent::WindowDeactivate:
        if (&Widget == &Viewport)
            ReleaseEverything();
        break;
    default:
        break;
    }
    return false;
}

// An event passes here once for every widget on its way up to the viewport.
void ViewportInput::OnPointerEvent(const QWidget& Receiver, const QSinglePointEvent& Event)
{
    if (Receiver.window() == &Viewport) {
        TrackModifiers(Event.modifiers());
        TrackPointer(ToVector(Receiver.mapTo(&Viewport, Event.position())));
    }
    if (Event.type() == QEvent::MouseButtonRelease)
        return Release(FKey::FromMouseButton(Event.button()));
    if (&Receiver != &Viewport || Event.type() == QEvent::MouseMove)
        return;
    if (Event.type() == QEvent::Wheel) {
        const double Angle = static_cast<const QWheelEvent&>(Event).angleDelta().y();
        return Queue.AddWheel(Angle / static_cast<int>(QWheelEvent::DefaultDeltasPerStep));
    }
    // A field that is being typed in commits before the press can change the selection.
    Viewport.setFocus(Qt::MouseFocusReason);
    Press({FKey::FromMouseButton(Event.button())});
}

void ViewportInput::OnKeyPress(const QWidget& Receiver, const QKeyEvent& Event)
{
    if (Event.isAutoRepeat())
        return;
    const FKey Key = FKey::FromEvent(Event);
    if (Key.IsModifierKey())
        return Press({Key, Event.nativeScanCode()});

    // Keys that a box in the viewport leaves to it.
    const bool bPassedOn = &Receiver == &Viewport && (Key == EKeys::Tab || Key == EKeys::Escape || IsUndoOrRedo(Event));
    if (Receiver.window() != &Viewport || (IsTyping(Receiver) && !bPassedOn))
        return;
    TrackModifiers(Event.modifiers());
    Press({Key, Event.nativeScanCode()});
}

void ViewportInput::OnKeyRelease(const QKeyEvent& Event)
{
    if (Event.isAutoRepeat())
        return;
    // A key may come up under another name than it went down, when a modifier changed in between.
    const auto Same = std::ranges::find(Held, Event.nativeScanCode(), &HeldKey::ScanCode);
    Release(Event.nativeScanCode() != 0 && Same != Held.end() ? Same->Key : FKey::FromEvent(Event));
}

void ViewportInput::TrackPointer(const FVector2D& Position)
{
    if (Position == Cursor)
        return;
    // Events from before the jump may still arrive; the jump itself is no motion.
    if (CursorTarget && glm::distance(Position, *CursorTarget) <= glm::distance(Position, Cursor))
        Cursor = *std::exchange(CursorTarget, std::nullopt);
    Queue.AddMove(Position, Position - Cursor);
    Cursor = Position;

    const QRectF Inner = QRectF(Viewport.rect()).adjusted(EdgeMargin, EdgeMargin, -EdgeMargin, -EdgeMargin);
    if (bCaptured && !CursorTarget && !Inner.contains(Position.x, Position.y))
        MoveCursor(ToVector(Inner.center()));
}

// Finds the modifiers that went down before the window had the focus.
void ViewportInput::TrackModifiers(Qt::KeyboardModifiers Flags)
{
    for (const FModifierKeys& Pair : ModifierKeys) {
        const auto Left = std::ranges::find(Held, Pair.Left, &HeldKey::Key);
        if (Flags.testFlag(Pair.Flag) && !IsHeldNow(Pair.Right))
            Press({.Key = Pair.Left, .bImplied = true});
        else if (Left != Held.end() && Left->bImplied)
            Release(Pair.Left);
    }
}

void ViewportInput::Press(const HeldKey& Pressed)
{
    if (!Pressed.Key.IsValid() || IsHeldNow(Pressed.Key))
        return;
    Held.push_back(Pressed);
    Queue.AddPress(Pressed.Key);
}

void ViewportInput::Release(FKey Key)
{
    if (std::erase_if(Held, [&](const HeldKey& Each) { return Each.Key == Key; }) > 0)
        Queue.AddRelease(Key);
}

// A drag has to end, but a command that runs on its key's release was not asked for.
void ViewportInput::ReleaseEverything()
{
    for (const HeldKey& Each : std::exchange(Held, {})) {
        if (Each.Key.IsMouseButton())
            Queue.AddRelease(Each.Key);
        else
            Queue.AddCancel(Each.Key);
    }
}

bool ViewportInput::IsUndoOrRedo(const QKeyEvent& Event)
{
    const bool bControlY = Event.key() == Qt::Key_Y && Event.modifiers() == Qt::ControlModifier;
    return bControlY || Event.matches(QKeySequence::Undo) || Event.matches(QKeySequence::Redo);
}

bool ViewportInput::IsTyping(const QWidget& Receiver) const
{
    const auto TakesText = [](const QWidget* Widget) {
        return Widget && Widget->isVisible() && Widget->testAttribute(Qt::WA_InputMethodEnabled);
    };
    return QWidget::keyboardGrabber() || TakesText(&Receiver) || TakesText(Viewport.focusWidget());
}
