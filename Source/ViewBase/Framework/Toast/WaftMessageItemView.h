#pragma once

#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class UBorder;
class UImage;
class UTextBlock;

// One toast.
class UWaftMessageItemView : public UUserWidget {
public:
    UWaftMessageItemView();

    // Its time starts anew.
    void SetMessage(EWaftMessageLevelType NewLevel, const QString& Text, float Seconds);
    const QString& GetMessage() const;

    // Lets time pass, and says whether the toast is still to be shown.
    bool Age(float DeltaSeconds);

private:
    void CloseOnClick() { bClose = true; }

    UImage* IMGLevel;
    UTextBlock* TBKMessage;
    UBorder* IMGBackground;
    EWaftMessageLevelType Level = EWaftMessageLevelType::Default;
    float SecondsLeft = 0;
    bool bClose = false;
};
