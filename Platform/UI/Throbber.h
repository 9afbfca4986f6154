#pragma once

#include "Platform/UI/UserWidget.h"

// A turning arc: something is under way, for an unknown time.
class UThrobber : public UUserWidget {
public:
    UThrobber();
    explicit UThrobber(int Diameter);

protected:
    void NativeTick(float DeltaSeconds) override;
    bool IsBareContainer() const override { return false; }
    void paintEvent(QPaintEvent* Event) override;

private:
    double Degrees = 0;
};
