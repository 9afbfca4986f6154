#pragma once

#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class UBorder;
class UImage;
class UTextBlock;

// One toast. Its card lies in a layer that the pointer passes through, so that a click on its words reaches what
// lies under it, such as a field of the page that it covers. Its close button alone takes the pointer: the toasts'
// view keeps it in a layer of its own, over the room that the card leaves for it.
class UWaftMessageItemView : public UUserWidget {
public:
    UWaftMessageItemView();

    // Its time starts anew.
    void SetMessage(EWaftMessageLevelType NewLevel, const QString& Text, float Seconds);
    const QString& GetMessage() const;

    // Lets time pass, and says whether the toast is still to be shown.
    bool Age(float DeltaSeconds);

    UWidget* GetCloseButton() const { return BTNClose; }
    // Where its close button belongs, in the coordinates of the widget that holds the button.
    QPoint GetCloseButtonPlace(const QWidget& Holder) const;

private:
    void CloseOnClick() { bClose = true; }

    UImage* IMGLevel;
    UTextBlock* TBKMessage;
    UBorder* IMGBackground;
    UWidget* CloseRoom;
    UWidget* BTNClose;
    EWaftMessageLevelType Level = EWaftMessageLevelType::Default;
    float SecondsLeft = 0;
    bool bClose = false;
};
