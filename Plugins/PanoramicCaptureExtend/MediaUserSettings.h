#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"

#include <QStringList>

// The user's choices for recording video. There is one, kept in the configuration "MediaCapture"; it is read when
// first asked for, and written only by SaveMediaUserSettings.
class UMediaUserSettings : public UObject {
public:
    // "720P", "1080P", "2K" or "4K"; names are compared without regard to case.
    QString QualityType = "720P";
    // Of the next recording; empty for the recorder's own place.
    QString SavePath;
    // Bits a second.
    float BitRate = 5000000;
    int FrameRate = 30;

    // The frame size of the quality; 0 by 0 for a name without one.
    FIntPoint GetSize() const;
    // The frame size of a recording: the quality's, with the height replaced by a command-line argument
    // "GameplayMediaEncoder.ResY=" and a number (any leading dashes and the case of the name aside).
    FIntPoint GetRecordingSize(const QStringList& Arguments) const;
    void SetFrameRate(int InFrameRate);
    void SetQualityType(const QString& InQualityType);
    // By the quality and the frame rate; a name without a rate keeps the rate.
    void UpdateBitRate();

    // Replaces the values by those saved last; values that were never saved keep theirs.
    void LoadSaved();
};

UMediaUserSettings& GetMediaUserSettings();
bool SaveMediaUserSettings();
