#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/World/Engine.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/Viewport.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"

#include <deque>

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

using FPixelsCallback = std::function<void(std::vector<FColor> Pixels, FVector2D Size)>;

// Pictures of views, such as the thumbnails of cameras, drawn in the viewport's look by the rasteriser, one at a time
// in the order asked. Before a picture the renderer prepares its lighting a slice a tick, so that no picture holds
// the window much longer than a small draw; the lighting stays for the pictures that follow.
class ViewPixelsQueue {
public:
    struct FRequest {
        WeakObject<UWorld> World;
        // At the screen percentage's size; the picture is scaled to Pictured.
        FSceneView View;
        QSize Pictured;
        FVector2D Size;
        FPixelsCallback Callback;
    };

    // Never destroyed, so that no renderer outlives the drawing context at the exit.
    static ViewPixelsQueue& Get()
    {
        static auto* Queue = new ViewPixelsQueue;
        return *Queue;
    }

    void Add(FRequest Request) { Requests.push_back(std::move(Request)); }

private:
    // Slices of lighting that a picture waits for at most.
    static constexpr int MostSlices = 120;
    std::optional<FScene> Seen;

    ViewPixelsQueue()
    {
        CoreTicker().Add(WeakOwner::None(), [this](float) { Tick(); });
    }

    void Tick()
    {
        if (Requests.empty())
            return;
        FRequest& Next = Requests.front();
        if (Next.World) {
            if (!Renderer)
                Renderer = std::make_unique<SceneRenderer>();
            if (Slices++ == 0) {
                // The scene as a client sees it, held for the whole picture so that its lighting settles.
                Seen = Next.World->GetScene().WithoutHelpers();
                Renderer->Update(*Seen, Next.View, {});
                return;
            }
            if (!Renderer->IsSettled() && Renderer->GetError().isEmpty() && Slices <= MostSlices) {
                Renderer->Refine();
                return;
            }
        }
        const QImage Picture = Next.World && Seen ? Renderer->Render(*Seen, Next.View, {}) : QImage();
        const FRequest Done = std::move(Next);
        Requests.pop_front();
        Slices = 0;
        Seen.reset();
        if (Requests.empty())
            Renderer.reset();
        Done.Callback(ToPixels(Picture, Done.Pictured), Done.Size);
    }

    static std::vector<FColor> ToPixels(const QImage& Drawn, QSize Size)
    {
        if (Drawn.isNull())
            return {};
        const QImage Picture =
            (Drawn.size() == Size ? Drawn : Drawn.scaled(Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                .convertToFormat(QImage::Format_ARGB32);
        std::vector<FColor> Pixels(static_cast<std::size_t>(Size.width()) * Size.height());
        for (int Row = 0; Row < Size.height(); ++Row) {
            const auto* Line = reinterpret_cast<const FColor*>(Picture.constScanLine(Row));
            std::copy(Line, Line + Size.width(), Pixels.begin() + static_cast<std::ptrdiff_t>(Row) * Size.width());
        }
        for (FColor& Pixel : Pixels)
            Pixel.A = 255;
        return Pixels;
    }

    std::deque<FRequest> Requests;
    std::unique_ptr<SceneRenderer> Renderer;
    int Slices = 0;
};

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

void UCaptureExtensionMethods::CaptureViewToPixels(UWorld* InWorld, const FVector& Location, const FRotator& Rotation,
                                                   float FOV, float ScreenPercentage, const FVector2D& Size,
                                                   FPixelsCallback Callback)
{
    constexpr int Largest = 8192;
    constexpr float LeastPercentage = 25;
    constexpr float MostPercentage = 200;
    const QSize Pictured(static_cast<int>(Size.x), static_cast<int>(Size.y));
    if (!InWorld || Pictured.width() <= 0 || Pictured.height() <= 0 || Pictured.width() > Largest ||
        Pictured.height() > Largest || !std::isfinite(FOV)) {
        Tasks::PostToGameThread([Size, Callback] { Callback({}, Size); });
        return;
    }
    // Drawn at the screen percentage of the size, as a capture's trace is, and then scaled to the size.
    const double Scale =
        std::clamp(std::isfinite(ScreenPercentage) ? ScreenPercentage : 100.0f, LeastPercentage, MostPercentage) /
        100.0;
    const QSize Drawn(std::max(1, static_cast<int>(std::lround(Pictured.width() * Scale))),
                      std::max(1, static_cast<int>(std::lround(Pictured.height() * Scale))));
    const FSceneView View{.Location = Location,
                          .Rotation = Rotation,
                          .FieldOfView = std::clamp(static_cast<double>(FOV), 1.0, 170.0),
                          .Size = Drawn};
    ViewPixelsQueue::Get().Add({InWorld, View, Pictured, Size, std::move(Callback)});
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

std::shared_ptr<UTexture2D> UCaptureExtensionMethods::CaptureCameraFrame(UObject* /*WorldContextObject*/)
{
    // The application has one world and one viewport.
    Engine* App = Engine::Get();
    if (!App)
        return nullptr;
    const QSize Frame = App->GetViewport().GetRenderer().GetPicture().size();
    const int Side = std::max(2, std::min(Frame.width(), Frame.height()) / 2 * 2);
    auto Texture = std::make_shared<UTexture2D>(QSize(Side, Side),
                                                std::vector<FColor>(static_cast<std::size_t>(Side) * Side, FColor{}));

    // Scripts hold what they are handed only weakly, so the newest texture lives until the next call.
    static std::shared_ptr<UTexture2D> Newest;
    Newest = Texture;

    // The handler runs once, however the frame turns out.
    Viewport& Screen = App->GetViewport();
    auto Handle = std::make_shared<DelegateHandle>();
    *Handle = Screen.OnFrameDrawn.Add(
        WeakOwner::None(), [&Screen, App, Handle, Target = std::weak_ptr(Texture), Side](const Viewport&) {
            Screen.OnFrameDrawn.Remove(*Handle);
            const std::shared_ptr<UTexture2D> Texture = Target.lock();
            if (!Texture || !App->GetWorld())
                return;
            // The scene as a client sees it: no handles, icons or outlines.
            const QImage Picture = Screen.RenderWithoutHelpers(*App->GetWorld());
            if (Picture.isNull())
                return;
            // The square of the texture's side about the middle of the frame, whatever its size now.
            const QImage Square = Picture.copy((Picture.width() - Side) / 2, (Picture.height() - Side) / 2, Side, Side)
                                      .convertToFormat(QImage::Format_RGB32)
                                      .convertToFormat(QImage::Format_ARGB32);
            // Filled in place, on the game thread, as the caller was promised.
            *Texture = UTexture2D(Square, Texture->GetSettings());
        });
    return Texture;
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
