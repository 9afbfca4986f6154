#include "Plugins/PanoramicCaptureExtend/ScreenshotHelper.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Plugins/PanoramicCaptureExtend/OpenSysDialogMethods.h"

#include <QDebug>
#include <QImage>

namespace {

constexpr const char* ConfigName = "ScreenshotHelper";
constexpr int Quality = 100;

struct FSaveKind {
    const char* Filter;
    EImageFormatEx Format;
};

FSaveKind SaveKind(EScreenshotSaveType Type)
{
    switch (Type) {
    case EScreenshotSaveType::PNG:
        return {"PNG|*.png", EImageFormatEx::PNG};
    case EScreenshotSaveType::JPG:
        return {"JPG|*.jpg;*.jpeg", EImageFormatEx::JPEG};
    case EScreenshotSaveType::WebP:
        return {"WEBP|*.webp", EImageFormatEx::WebP};
    default:
        return {"", EImageFormatEx::Invalid};
    }
}

// A PNG stream of the picture, which every reader of the task's bytes can decode.
std::vector<std::uint8_t> Compress(const std::vector<FColor>& Pixels, FIntPoint Size)
{
    if (Pixels.empty() || std::ssize(Pixels) != qint64{Size.x} * Size.y)
        return {};
    const QImage Picture(reinterpret_cast<const uchar*>(Pixels.data()), Size.x, Size.y, Size.x * 4,
                         QImage::Format_ARGB32);
    const QByteArray Bytes = ImageBytes::Encode(Picture);
    return {Bytes.begin(), Bytes.end()};
}

} // namespace

UScreenshotHelper::UScreenshotHelper() : TickHandle(CoreTicker().Add(this, &UScreenshotHelper::Tick))
{
    const Json Stored = Config::LoadObject(ConfigName);
    if (const auto Found = Stored.find("PreviousOpenDirectory"); Found != Stored.end() && Found->is_string())
        PreviousOpenDirectory = QString::fromStdString(Found->get<std::string>());
}

UScreenshotHelper::~UScreenshotHelper()
{
    CoreTicker().Remove(TickHandle);
}

bool UScreenshotHelper::Init(UWorld* InWorld)
{
    if (World || !InWorld)
        return false;
    World = InWorld;
    return true;
}

bool UScreenshotHelper::Screenshot(EScreenshotSaveType InSaveType, const FVector& InLocation, const FRotator& InRotate,
                                   float InPercentage, float InFOV, const FVector2D& InSize, int InWaitTick)
{
    if (!World)
        return false;
    auto Task = std::make_shared<FScreenshotTask>();
    if (InSaveType != EScreenshotSaveType::No) {
        QString Path;
        if (!UOpenSysDialogMethods::OpenSystemFileDialog(Path, "选择保存图片", PreviousOpenDirectory,
                                                         ESystemFileDialogTypeEx::Save, SaveKind(InSaveType).Filter) ||
            Path.isEmpty())
            return false;
        PreviousOpenDirectory = Path;
        Config::SaveObject(ConfigName, {{"PreviousOpenDirectory", Path.toStdString()}});
        Task->SaveFilePath = Path;
    }
    Task->SaveType = InSaveType;
    Task->SetLocation = InLocation;
    Task->SetRotate = InRotate;
    Task->SetFOV = InFOV;
    Task->Size = InSize;
    Task->ScreenPercentage = InPercentage;
    Task->WaitTicks = InWaitTick;
    Pending.push_back(std::move(Task));
    return true;
}

void UScreenshotHelper::Tick(float DeltaSeconds)
{
    if (Current && !CaptureTarget) {
        // Resting after a task.
        RestLeft -= DeltaSeconds;
        if (RestLeft <= 0) {
            Current.reset();
            RestLeft = -1;
        }
        return;
    }
    if (!Current)
        StartNext();
}

void UScreenshotHelper::StartNext()
{
    if (!World || Pending.empty())
        return;
    // The newest first.
    Current = std::move(Pending.back());
    Pending.pop_back();
    const std::shared_ptr<FScreenshotTask> Task = Current;
    OnScreenshotCallback.Broadcast(*Task, true);
    Task->bStarted = true;
    if (Current != Task)
        return;

    CaptureTarget = std::make_unique<UCaptureRenderTarget>(World.Get());
    UCaptureRenderTarget* Target = CaptureTarget.get();
    Target->OnCaptureFinished.Add(this, [this, Task](UCaptureRenderTarget* Finished) {
        if (Current != Task || Finished != CaptureTarget.get())
            return;
        if (Task->SaveType == EScreenshotSaveType::No) {
            Task->BitmapData = Compress(Finished->ReadPixels(), Finished->GetSize());
            Finish(Task->BitmapData.empty());
            return;
        }
        Finished->SaveToDiskAsync(Task->SaveFilePath, ECaptureCubeFace::CubeFace_MAX, SaveKind(Task->SaveType).Format,
                                  Quality);
    });
    Target->OnSaveToDiskFinished.Add(this, [this, Task](const QString&) {
        if (Current == Task)
            Finish(false);
    });
    Target->OnSaveToDiskFailed.Add(this, [this, Task](const QString& Path) {
        qWarning().noquote() << "The screenshot could not be written to" << Path;
        if (Current == Task)
            Finish(true);
    });
    // The picture is traced off the game thread, so that the window goes on while it is made.
    Target->Initilize(FIntPoint(static_cast<int>(Task->Size.x), static_cast<int>(Task->Size.y)), Task->SetLocation,
                      Task->SetRotate, Task->SetFOV, Task->ScreenPercentage, false, true);
    if (Target->GetSize() == FIntPoint(0, 0))
        Finish(true);
}

void UScreenshotHelper::Finish(bool bFailed)
{
    const std::shared_ptr<FScreenshotTask> Task = Current;
    Release();
    Task->bFailed = bFailed;
    // So that a script that reads only the path cannot take a failed task for a written file.
    if (bFailed)
        Task->SaveFilePath.clear();
    OnScreenshotCallback.Broadcast(*Task, false);
}

void UScreenshotHelper::Release()
{
    if (CaptureTarget) {
        CaptureTarget->OnCaptureFinished.Clear();
        CaptureTarget->OnSaveToDiskFinished.Clear();
        CaptureTarget->OnSaveToDiskFailed.Clear();
        // Its own event may be on the stack: it goes on a later turn.
        Tasks::PostToGameThread([Target = std::shared_ptr<UCaptureRenderTarget>(std::move(CaptureTarget))] {});
    }
    RestLeft = Current ? RestAfter(Current->Size.x) : -1;
}
