#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Reflection.h"
#include "Platform/Core/Transform.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class UCaptureRenderTarget;
class UWorld;

// What a screenshot task makes: a picture kept in memory, or a file of one of three formats.
BOOST_DEFINE_ENUM_CLASS(EScreenshotSaveType, No, PNG, JPG, WebP)

// One picture asked of the screenshot queue, and what became of it.
struct FScreenshotTask {
    EScreenshotSaveType SaveType = EScreenshotSaveType::No;
    FVector SetLocation{0};
    FRotator SetRotate;
    float SetFOV = 0;
    // The compressed picture of a task without a file, once it has ended.
    std::vector<std::uint8_t> BitmapData;
    bool bStarted = false;
    float ScreenPercentage = 100;
    int WaitTicks = 0;
    // Empty for a task without a file, and for one whose file could not be written.
    QString SaveFilePath;
    FVector2D Size{0};
    // The picture could not be made or written.
    bool bFailed = false;
};
BOOST_DESCRIBE_STRUCT(FScreenshotTask, (), (SaveType, SetLocation, SetRotate, SetFOV, BitmapData, SaveFilePath))

// A queue of screenshots from given camera poses, for scripts. A task with a file asks where to save it when it is
// queued; the newest task is taken first, one at a time, and each is announced when it starts and when it ends.
// After a task the queue rests a moment that grows with the picture's width before it takes the next.
class UScreenshotHelper : public UObject {
public:
    UScreenshotHelper();
    ~UScreenshotHelper() override;

    // Holds the world, once; false for a second world or none.
    bool Init(UWorld* InWorld);
    // Queues a task; false without a world, or when the save dialog was cancelled.
    bool Screenshot(EScreenshotSaveType InSaveType, const FVector& InLocation, const FRotator& InRotate,
                    float InPercentage, float InFOV, const FVector2D& InSize, int InWaitTick);

    // With the task and true when it starts, and with the task and false when it has ended; a task that failed
    // ends with bFailed set, no file and no picture.
    MulticastDelegate<FScreenshotTask&, bool> OnScreenshotCallback;

    // The whole path chosen in the last save dialog, where the next one opens; kept between runs.
    QString PreviousOpenDirectory;

    int GetPendingCount() const { return static_cast<int>(Pending.size()); }
    // Seconds that the queue rests after a task of this width.
    static double RestAfter(double Width) { return Width / 2048; }

    // One frame; called by the core ticker.
    void Tick(float DeltaSeconds);

private:
    void StartNext();
    void Finish(bool bFailed);
    void Release();

    WeakObject<UWorld> World;
    std::vector<std::shared_ptr<FScreenshotTask>> Pending;
    std::shared_ptr<FScreenshotTask> Current;
    std::unique_ptr<UCaptureRenderTarget> CaptureTarget;
    // Left of the rest after the current task has ended; below 0 while it runs.
    double RestLeft = -1;
    DelegateHandle TickHandle{};
};
