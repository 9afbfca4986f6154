#pragma once

#include "ViewBase/Widget/ButtonBaseWidget.h"

class UScrollBox;

// The open list of a combo box. It covers the window, unseen, so that a press anywhere else only closes it.
class UDropDownMenu : public UWidget {
public:
    // Opens under the box, or above it where there is more room.
    UDropDownMenu(UWidget& InBox, const std::vector<UWidget*>& Contents, int Selected);

    // After the menu has closed.
    Delegate<void(int Index, bool bByKey)> OnPick;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* /*Event*/) override { RemoveFromParent(); }
    void hideEvent(QHideEvent* Event) override;

private:
    void AddRow(UWidget* Content);
    QRect GetCardArea(QSize Wanted) const;
    void Highlight(int Index);
    void Pick(int Index, bool bByKey);

    QPointer<UWidget> Box;
    UScrollBox* List;
    std::vector<UButtonBaseWidget*> Rows;
    int Highlighted = -1;
};
