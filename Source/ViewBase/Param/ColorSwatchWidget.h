#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Delegate.h"
#include "Platform/UI/Widget.h"

// A colour to press on: a rounded sample over a checkerboard, which shows how transparent the colour is.
class UColorSwatchWidget : public UWidget {
public:
    UColorSwatchWidget();

    void SetColor(const FLinearColor& NewColor);
    const FLinearColor& GetColor() const { return Color; }

    // Says whether it handled the press.
    Delegate<bool()> OnPress;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override { update(); }
    void NativeOnMouseLeave() override { update(); }
    void paintEvent(QPaintEvent* Event) override;

private:
    FLinearColor Color = Colors::White;
};
