#pragma once

#include "Platform/UI/Picture.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

class UBasePopupView;

// An icon that opens a tip popup of the main view while the pointer rests on it.
class UTriggerTipWidget : public UWidgetStyleBaseWidget {
public:
    UTriggerTipWidget();

    QSize sizeHint() const override { return IconBrush.GetSize().grownBy(Padding); }

    // With the popup, each time it is shown for this widget.
    Delegate<void(UBasePopupView*)> OnTipEvent;
    EViewPopupType TipType = EViewPopupType::No;
    FPicture IconBrush = "info";
    FLinearColor IconColor = Colors::Black;
    QMargins Padding{2, 2, 2, 2};

protected:
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    void paintEvent(QPaintEvent* Event) override;

private:
    bool bTipShown = false;
};
