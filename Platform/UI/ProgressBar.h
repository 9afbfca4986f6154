#pragma once

#include "Platform/UI/UserWidget.h"

class UProgressBar : public UUserWidget {
public:
    UProgressBar();

    // From 0 to 1. Below 0 the end is unknown, and a piece of the bar runs across it again and again.
    void SetPercent(float NewPercent);
    float GetPercent() const { return Percent; }

protected:
    void NativeTick(float DeltaSeconds) override;
    bool IsBareContainer() const override { return false; }
    void paintEvent(QPaintEvent* Event) override;

private:
    float Percent = 0;
    // How far the running piece has come, from 0 to 1.
    double Phase = 0;
};
