#pragma once

#include "Platform/World/Input/Keys.h"
#include "ViewBase/Widget/Buttons.h"

// A button that shows a key chord; after a click it takes the next key or mouse button, with the modifiers held, and
// reports it. While it waits no key reaches the scene; Escape gives up waiting.
class UInputKeySelector : public UButtonBorderTextWidget {
public:
    UInputKeySelector();

    // Raises nothing.
    void SetSelectedKey(const FInputChord& Chord);
    bool IsSelectingKey() const { return bWaiting; }

    Delegate<void(const FInputChord&)> OnKeySelected;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void StartWaiting();
    void StopWaiting();
    void Select(const FKey& Key, Qt::KeyboardModifiers Modifiers);
    void ShowChord();

    FInputChord SelectedKey;
    bool bWaiting = false;
};
