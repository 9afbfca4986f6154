#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/UserWidget.h"

class UBorder;
class UTextBlock;

// The frame rate and frame time in a corner of the window, while the setting that shows them is on. The pointer
// passes through it.
class USceneMonitorView : public UUserWidget {
public:
    USceneMonitorView();

    const QString& GetShownText() const;

    // With the named arguments {fps} and {ms}.
    FText FPSText{"SceneMonitor", "FPSText", "{fps} FPS  {ms} ms"};
    float FPSUpdateTime = 0.5f;
    // Below this the rate shows in FPSLowColor.
    int FPSLowCount = 24;
    FLinearColor FPSLowColor{0.9f, 0.2f, 0.15f, 1};
    FLinearColor FPSNormalColor{0.85f, 0.85f, 0.85f, 1};

protected:
    void NativeTick(float DeltaSeconds) override;

private:
    void SettingOnApply();

    UTextBlock* FPSMessage;
    UBorder* Card;
    float SinceRefresh = 0;
    // The frames and their time since the last refresh.
    int Frames = 0;
    float FrameSeconds = 0;
    bool bLow = false;
};
