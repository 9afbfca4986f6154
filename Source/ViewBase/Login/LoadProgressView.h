#pragma once

#include "Platform/UI/UserWidget.h"

class UProgressBar;
class UTextBlock;

// Covers the window while a solution loads, and asks the user whenever the loader stops for an answer.
class ULoadProgressView : public UUserWidget {
public:
    ULoadProgressView();

    // With a LoadProgress value.
    void SetProgress(std::uint8_t Progress);

private:
    void _Ask(std::uint8_t Result);

    UProgressBar* PGBLoad;
    UTextBlock* TBKStage;
    UTextBlock* TBKPercent;
};
