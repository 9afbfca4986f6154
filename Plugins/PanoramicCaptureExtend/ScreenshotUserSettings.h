#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Plugins/PanoramicCaptureExtend/CaptureTypes.h"

#include <QString>

// The user's choices for high-resolution screenshots. There is one, kept in the configuration "Screenshot"; it is
// read when first asked for, and written only by SaveScreenshotUserSettings.
class UScreenshotUserSettings : public UObject {
public:
    // PNG, JPEG or WebP.
    EImageFormatEx ImageType = EImageFormatEx::JPEG;
    // "1080P", "2K", "4K", "8K" or "自定义", where the caller sets the size.
    QString QualityType = "1080P";
    // Of the next screenshot; read when its picture is ready.
    QString SavePath;
    bool bAllowRenameSaveFile = false;
    bool bKeepRatio = false;
    int Width = 1280;
    int Height = 720;

    // A screenshot has been written, to this path. Not stored.
    MulticastDelegate<QString> OnHasScreenshotCompleted;
    // A screenshot could not be made or written; the path that was asked for. Not stored.
    MulticastDelegate<QString> OnHasScreenshotFailed;

    // "PNG", "WEBP", or "JPG" for every other format.
    QString GetImageType() const;
    // "JPG" or "JPEG", "PNG", "WEBP"; any other name changes nothing.
    void SetImageType(const QString& InImageType);
    // Sets the size that the name stands for; a name without a size keeps the size.
    void SetQualityType(const QString& InQualityType);
};

UScreenshotUserSettings& GetScreenshotUserSettings();
bool SaveScreenshotUserSettings();
