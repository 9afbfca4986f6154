#pragma once

#include "Platform/UI/Caption.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

class UButtonBaseWidget;
class UProgressBar;

// Shows how far a task has come. Only the code that showed it closes it.
class UProgressView : public UBasePopupView {
public:
    UProgressView();

    // Also empties the bar and the info line, and hides the cancel button.
    void Init(const FCaption& Title);
    // Shows a cancel button that calls OnCancel; the task that showed the popup then closes it.
    void SetCancelable(bool bCancelable);
    // From 0 to 1; below 0 when that is not known.
    void SetProgress(float Progress, const FCaption& Info);

    UTextBlock* const TBKTitle;
    UTextBlock* const TBKInfo;
    UProgressBar* const PGBProcess;
    UButtonBaseWidget* const BTNCancel;
    Delegate<void()> OnCancel;

protected:
    // Escape does what the cancel button does, while there is one.
    bool NativeOnEscape() override;
};
