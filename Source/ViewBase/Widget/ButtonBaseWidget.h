#pragma once

#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// The press, hover and selection of a button. It never takes the keyboard, and never selects itself.
class UButtonBaseWidget : public UWidgetStyleBaseWidget {
public:
    UButtonBaseWidget();

    // For a handler that does not ask which button it was.
    void OnClick(WeakOwner Owner, std::function<void()> Handler);

    // Each sets its flag and shows it.
    void SetSelected(bool bNewSelected);
    void SetDisabled(bool bNewDisabled);

    // Shows the colours of a state.
    virtual void NativeSetStyleColor(bool bHovered, bool bShowSelected);
    const FLinearColor& GetStyleColor() const { return StyleColor; }
    void SynchronizeProperties() override;

    // On the release of a press that began on the button and stayed on it. The handler may remove the button.
    Delegate<void(UButtonBaseWidget*)> OnClickEvent;
    FStyleColorMap ColorMap = DefaultStyleColorMap();
    // A rounded plate behind the content, for the states that have a colour here.
    FStyleColorMap BackgroundMap;
    // Presses of the other mouse buttons count too.
    bool bEnableRightMouse = false;
    bool bDisabled = false;
    bool bSelected = false;

    // What a click handler may ask about its press.
    bool bPressed = false;
    bool bLeftButtonDown = false;
    bool bDoubleClick = false;

protected:
    virtual void PaintContent(QPainter& /*Painter*/) {}

    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    bool NativeOnMouseMove(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonDoubleClick(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    FLinearColor StyleColor = Colors::Black;
    FLinearColor BackgroundColor = Colors::Transparent;
};
