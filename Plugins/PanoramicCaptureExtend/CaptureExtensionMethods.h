#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Transform.h"
#include "Plugins/PanoramicCaptureExtend/CaptureTypes.h"

#include <functional>
#include <memory>
#include <vector>

class UObject;
class UTexture2D;
class UWorld;

// Stills of the world at a size of their own, independent of the window, each traced by a capture render target
// that lives until its picture has been handed on. All of them return at once and run on the game thread.
class UCaptureExtensionMethods {
public:
    // Of the player's view, at the size of the screenshot settings, to their SavePath in their ImageType as both
    // are when the picture is ready; InSaveType has no effect. The settings' OnHasScreenshotCompleted tells of the
    // written file, OnHasScreenshotFailed of a failure.
    static void HighScreenShot(UWorld* InWorld, EImageFormatEx InSaveType);
    // The same from a camera pose; FOV is horizontal, in degrees.
    static void HighScreenShotAtView(UWorld* InWorld, EImageFormatEx InSaveType, const FVector& Location,
                                     const FRotator& Rotation, float FOV);
    // The picture's pixels, B, G, R, A from the top, and the size asked for; no pixels when it failed. Drawn by the
    // rasteriser in the viewport's look at ScreenPercentage (25 to 200) of the size and scaled to it, on a later tick.
    static void CaptureViewToPixels(UWorld* InWorld, const FVector& Location, const FRotator& Rotation, float FOV,
                                    float ScreenPercentage, const FVector2D& Size,
                                    std::function<void(std::vector<FColor> Pixels, FVector2D Size)> Callback);
    // 3840 by 2160 of the player's view, as PNG into the project's screenshot folder.
    static void ScreenShot_HighRes(UWorld* InWorld);

    // A new black texture, at once, which the next frame that the viewport draws fills: the largest square of an even
    // side in the middle of that frame. Each call takes its own frame, also while others wait. Null without a
    // running application.
    static std::shared_ptr<UTexture2D> CaptureCameraFrame(UObject* WorldContextObject);
    // Does nothing; kept for the scripts that call it.
    static void CubeMap2Per() {}

    // Captures that have not yet handed their picture on.
    static int GetRunningCount();
    // How far the running captures have come together, 0 to 1; 0 when none runs.
    static float GetRunningProgress();
    // Drops every running capture: none of them writes a file or reports anything.
    static void CancelAll();
};
