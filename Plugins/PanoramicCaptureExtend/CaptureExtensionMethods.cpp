#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

namespace {

constexpr int Quality = 100;

// The captures that are running; each is let go in the frame after it has handed its picture on, as its own events
// may still be on the stack when it ends.
std::vector<std::unique_ptr<UCaptureRenderTarget>>& Running()
{
    static std::vector<std::unique_ptr<UCaptureRenderTarget>> Targets;
    return Targets;
}

UCaptureRenderTarget* Start(UWorld* World)
{
    std::erase_if(Running(), [](const auto& Each) { return !Each->HasWorld(); });
    return Running().emplace_back(std::make_unique<UCaptureRenderTarget>(World)).get();
}

void Release(UCaptureRenderTarget* Target)
{
    Target->OnCaptureFinished.Clear();
    Target->OnSaveToDiskFinished.Clear();
    Target->OnSaveToDiskFailed.Clear();
    Tasks::PostToGameThread(
        [Target] { std::erase_if(Running(), [&](const auto& Each) { return Each.get() == Target; }); });
}

float CurrentScreenPercentage()
{
    const ConsoleVariable* Variable = Console::FindVariable("r.ScreenPercentage");
    return Variable ? static_cast<float>(Variable->GetNumber()) : 100.0f;
}

std::optional<FSceneView> PlayerView(UWorld* World)
{
    const APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
    if (!Player)
        return std::nullopt;
    return Player->GetSceneView();
}

} // namespace

void UCaptureExtensionMethods::HighScreenShot(UWorld* InWorld, EImageFormatEx InSaveType)
{
    const std::optional<FSceneView> View = PlayerView(InWorld);
    if (!View) {
        qWarning().noquote() << "A screenshot needs a player's view";
        Tasks::PostToGameThread(
            [] { GetScreenshotUserSettings().OnHasScreenshotFailed.Broadcast(GetScreenshotUserSettings().SavePath); });
        return;
    }
    HighScreenShotAtView(InWorld, InSaveType, View->Location, View->Rotation, static_cast<float>(View->FieldOfView));
}

void UCaptureExtensionMethods::HighScreenShotAtView(UWorld* InWorld, EImageFormatEx, const FVector& Location,
                                                    const FRotator& Rotation, float FOV)
{
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    UCaptureRenderTarget* Target = Start(InWorld);
    Target->OnCaptureFinished.Add(WeakOwner::None(), [Target](UCaptureRenderTarget*) {
        const UScreenshotUserSettings& Now = GetScreenshotUserSettings();
        Target->SaveToDiskAsync(Now.SavePath, ECaptureCubeFace::CubeFace_MAX, Now.ImageType, Quality);
    });
    Target->OnSaveToDiskFinished.Add(WeakOwner::None(), [Target](const QString& Path) {
        Release(Target);
        GetScreenshotUserSettings().OnHasScreenshotCompleted.Broadcast(Path);
    });
    Target->OnSaveToDiskFailed.Add(WeakOwner::None(), [Target](const QString& Path) {
        Release(Target);
        GetScreenshotUserSettings().OnHasScreenshotFailed.Broadcast(Path);
    });
    Target->Initilize({Settings.Width, Settings.Height}, Location, Rotation, FOV, CurrentScreenPercentage(), false,
                      true);
    if (Target->GetSize() == FIntPoint(0, 0)) {
        // The size does not fit in memory: the capture never starts, so the failure comes at once.
        const QString Path = Settings.SavePath;
        Release(Target);
        Tasks::PostToGameThread([Path] { GetScreenshotUserSettings().OnHasScreenshotFailed.Broadcast(Path); });
    }
}

void UCaptureExtensionMethods::CaptureViewToPixels(
    UWorld* InWorld, const FVector& Location, const FRotator& Rotation, float FOV, float ScreenPercentage,
    const FVector2D& Size, std::function<void(std::vector<FColor> Pixels, FVector2D Size)> Callback)
{
    UCaptureRenderTarget* Target = Start(InWorld);
    Target->OnCaptureFinished.Add(WeakOwner::None(), [Target, Size, Callback](UCaptureRenderTarget*) {
        std::vector<FColor> Pixels = Target->ReadPixels();
        Release(Target);
        Callback(std::move(Pixels), Size);
    });
    Target->Initilize(FIntPoint(static_cast<int>(Size.x), static_cast<int>(Size.y)), Location, Rotation, FOV,
                      ScreenPercentage, false, true);
    if (Target->GetSize() == FIntPoint(0, 0)) {
        Release(Target);
        Tasks::PostToGameThread([Size, Callback] { Callback({}, Size); });
    }
}

void UCaptureExtensionMethods::ScreenShot_HighRes(UWorld* InWorld)
{
    constexpr FIntPoint Size(3840, 2160);
    const std::optional<FSceneView> View = PlayerView(InWorld);
    if (!View) {
        qWarning().noquote() << "A screenshot needs a player's view";
        return;
    }
    UCaptureRenderTarget* Target = Start(InWorld);
    Target->OnCaptureFinished.Add(WeakOwner::None(), [Target](UCaptureRenderTarget*) {
        Target->SaveToDisk({}, ECaptureCubeFace::CubeFace_MAX, EImageFormatEx::PNG, Quality);
        Release(Target);
    });
    Target->Initilize(Size, View->Location, View->Rotation, 90, 200, false, true);
}

int UCaptureExtensionMethods::GetRunningCount()
{
    return static_cast<int>(Running().size());
}

float UCaptureExtensionMethods::GetRunningProgress()
{
    if (Running().empty())
        return 0;
    float Sum = 0;
    for (const auto& Each : Running())
        Sum += Each->GetProgress();
    return Sum / static_cast<float>(Running().size());
}

void UCaptureExtensionMethods::CancelAll()
{
    std::vector<std::unique_ptr<UCaptureRenderTarget>> Dropped = std::move(Running());
    Running().clear();
    for (const auto& Each : Dropped) {
        Each->OnCaptureFinished.Clear();
        Each->OnSaveToDiskFinished.Clear();
        Each->OnSaveToDiskFailed.Clear();
    }
    // Let go on a later turn, as an event of one of them may be on the stack.
    Tasks::PostToGameThread(
        [Targets = std::make_shared<decltype(Dropped)>(std::move(Dropped))]() mutable { Targets->clear(); });
}
