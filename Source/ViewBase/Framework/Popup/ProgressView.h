#pragma once

#include "Platform/UI/Caption.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

class UProgressBar;

// Shows how far a task has come. Only the code that showed it closes it.
class UProgressView : public UBasePopupView {
public:
    UProgressView();

    // Also empties the bar and the info line.
    void Init(const FCaption& Title);
    // From 0 to 1; below 0 when that is not known.
    void SetProgress(float Progress, const FCaption& Info);

    UTextBlock* const TBKTitle;
    UTextBlock* const TBKInfo;
    UProgressBar* const PGBProcess;
};
