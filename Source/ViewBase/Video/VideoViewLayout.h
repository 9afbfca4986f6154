#pragma once

#include "ViewBase/Video/VideoView.h"

class UButtonBaseWidget;
class UComboBoxWidget;
class UNumberWidget;
class UProgressBar;
class UTextBlock;
class UVerticalBox;
struct FVideoResult;

// The video page as the designer sees it: the quality, the keys of the path taken from the current view, and Record,
// which asks for the file and shows how far the film has come and how it ended.
class UVideoViewLayout : public UVideoView {
public:
    UVideoViewLayout();

    UComboBoxWidget* CBXQuality;
    UTextBlock* TBKFormat;
    UNumberWidget* NBXSegment;
    UVerticalBox* VCBKeys;
    UButtonBaseWidget* BTNAddKey;
    UTextBlock* TBKLength;
    UButtonBaseWidget* BTNRecord;
    UWidget* HZBProgress;
    UProgressBar* PBRProgress;
    UTextBlock* TBKProgress;
    UButtonBaseWidget* BTNCancel;
    UWidget* HZBResult;
    UTextBlock* TBKResult;
    UButtonBaseWidget* BTNOpenFolder;

protected:
    void NativeInit() override;
    void NativeShow() override;

private:
    void RefreshKeys();
    void RefreshState();
    void RecordOnClick();
    void ProgressOnCall(float Progress);
    void EndedOnCall(const FVideoResult& Result);
};
