#include "ViewBase/Widget/InputKeySelector.h"

#include "ViewBase/Widget/Controls.h"

#include <QKeyEvent>

UInputKeySelector::UInputKeySelector()
{
    NameFont = Style::Font();
    Padding = {Style::Grid(), 0, Style::Grid(), 0};
    LockSize = {Style::Grid(18), Style::Size("ControlHeight")};
    BorderBrush = FBrush::Themed("Clear", "Outline", "Radius");
    bStyleIncludeText = false;
    NameColor = Style::Color("Text");
    ColorMap = ThemedColorMap("Outline", "OutlineHover", "Accent", "Accent");
    setFocusPolicy(Qt::ClickFocus);
    setToolTip(QStringLiteral("单击后按下新的按键；Esc 取消，退格键清除"));
    OnClick(this, [this] { StartWaiting(); });
    SynchronizeProperties();
    ShowChord();
}

void UInputKeySelector::SetSelectedKey(const FInputChord& Chord)
{
    SelectedKey = Chord;
    ShowChord();
}

void UInputKeySelector::ShowChord()
{
    static const FText Waiting{"KeySelector", "Waiting", "请按下按键…"};
    static const FText Unbound{"KeySelector", "Unbound", "未绑定"};
    const QString Chord = SelectedKey.GetDisplayName();
    SetText(bWaiting ? Waiting : Chord.isEmpty() ? Unbound : FText::FromString(Chord));
    NameColor = Style::Color(bWaiting ? "Accent" : Chord.isEmpty() ? "TextFaint" : "Text");
    update();
}

void UInputKeySelector::StartWaiting()
{
    bWaiting = true;
    SetSelected(true);
    setFocus(Qt::MouseFocusReason);
    grabKeyboard();
    ShowChord();
}

void UInputKeySelector::StopWaiting()
{
    if (!std::exchange(bWaiting, false))
        return;
    releaseKeyboard();
    SetSelected(false);
    ShowChord();
}

void UInputKeySelector::Select(const FKey& Key, Qt::KeyboardModifiers Modifiers)
{
    StopWaiting();
    const FInputChord Chord{Key, Modifiers.testFlag(Qt::ShiftModifier), Modifiers.testFlag(Qt::ControlModifier),
                            Modifiers.testFlag(Qt::AltModifier)};
    const QPointer<UInputKeySelector> Alive = this;
    OnKeySelected.ExecuteIfBound(Chord);
    if (Alive)
        ShowChord();
}

void UInputKeySelector::keyPressEvent(QKeyEvent* Event)
{
    Event->accept();
    if (!bWaiting || Event->isAutoRepeat())
        return;
    if (Event->key() == Qt::Key_Escape)
        return StopWaiting();
    const FKey Key = FKey::FromEvent(*Event);
    // A modifier alone is no binding: it waits for the key that it modifies.
    if (Key.IsValid() && !Key.IsModifierKey())
        Select(Key, Event->modifiers());
}

void UInputKeySelector::keyReleaseEvent(QKeyEvent* Event)
{
    Event->accept();
}

bool UInputKeySelector::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (!bWaiting)
        return UButtonBorderTextWidget::NativeOnMouseButtonDown(Event);
    Select(FKey::FromMouseButton(Event.button()), Event.modifiers());
    return true;
}

void UInputKeySelector::focusOutEvent(QFocusEvent* Event)
{
    StopWaiting();
    UButtonBorderTextWidget::focusOutEvent(Event);
}

void UInputKeySelector::hideEvent(QHideEvent* Event)
{
    StopWaiting();
    UButtonBorderTextWidget::hideEvent(Event);
}
