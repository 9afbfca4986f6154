#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"

#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/Engine.h"
#include "Platform/World/LoadingChecks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureImageWriter.h"

#include <QDateTime>

namespace {

constexpr int LargestSide = 16384;
constexpr qint64 MostPixels = qint64{8192} * 8192;
constexpr float LeastPercentage = 25;
constexpr float MostPercentage = 200;
constexpr double NearPlane = 10;
// Half a degree in radians: the projection takes half the field of view.
constexpr double HalfDegree = 0.008726647;

bool FitsInMemory(const FIntPoint& Size)
{
    return Size.x > 0 && Size.y > 0 && Size.x <= LargestSide && Size.y <= LargestSide &&
           qint64{Size.x} * Size.y <= MostPixels;
}

} // namespace

UCaptureRenderTarget::UCaptureRenderTarget() : UCaptureRenderTarget(Engine::Get() ? Engine::Get()->GetWorld() : nullptr)
{
}

UCaptureRenderTarget::UCaptureRenderTarget(UWorld* InWorld)
    : World(InWorld), TickHandle(CoreTicker().Add(this, &UCaptureRenderTarget::Tick))
{
}

UCaptureRenderTarget::~UCaptureRenderTarget()
{
    CoreTicker().Remove(TickHandle);
}

void UCaptureRenderTarget::Initilize(const FIntPoint& Size, const FVector& InLocation, const FRotator& Rotator,
                                     float FOV, float ScenePercentage, bool bTile, bool bAsync)
{
    FieldOfView = FOV;
    Location = InLocation;
    Rotation = Rotator;
    bInAsync = bAsync;
    Percentage = ScenePercentage;
    bInTile = bTile;
    Tracer.reset();
    Picture = {};
    bDrawn = false;
    if (!FitsInMemory(Size)) {
        qWarning().noquote() << "A capture of" << Size.x << "by" << Size.y << "pixels cannot be made";
    } else {
        Picture = QImage(Size.x, Size.y, QImage::Format_ARGB32);
        if (Picture.isNull())
            qWarning().noquote() << "There is no memory for a capture of" << Size.x << "by" << Size.y << "pixels";
        else
            Picture.fill(Qt::transparent);
    }
    BuildProjection();
    if (State != ECaptureState::Warmup)
        SetState(ECaptureState::Warmup);
    else
        bWarmupIssued = bFramesIssued = false;
}

void UCaptureRenderTarget::Capture(std::uint8_t PreCaptureFrameNum)
{
    WarmupFrames = PreCaptureFrameNum;
    if (State != ECaptureState::Renderering) {
        Tracer.reset();
        SetState(ECaptureState::Renderering);
    }
}

void UCaptureRenderTarget::CaptureFromLocationAndRotation(const FVector& InLocation, const FRotator& Rotator,
                                                          std::uint8_t PreCaptureFrameNum)
{
    Location = InLocation;
    Rotation = Rotator;
    Capture(PreCaptureFrameNum);
}

UTextureRenderTarget2D* UCaptureRenderTarget::GetRTT2D() const
{
    if (Picture.isNull())
        return nullptr;
    mRTT2D->SetImage(Picture);
    return mRTT2D.get();
}

void UCaptureRenderTarget::ResizeRenderTarget(const FIntPoint& Size)
{
    if (Picture.isNull()) {
        qWarning().noquote() << "A capture without a picture cannot be resized";
        return;
    }
    if (!FitsInMemory(Size)) {
        qWarning().noquote() << "A capture cannot be resized to" << Size.x << "by" << Size.y << "pixels";
        return;
    }
    Picture = QImage(Size.x, Size.y, QImage::Format_ARGB32);
    Picture.fill(Qt::transparent);
    bDrawn = false;
    BuildProjection();
}

std::vector<FColor> UCaptureRenderTarget::ReadPixels() const
{
    if (Picture.isNull() || !bDrawn)
        return {};
    std::vector<FColor> Pixels(static_cast<std::size_t>(Picture.width()) * Picture.height());
    for (int Row = 0; Row < Picture.height(); ++Row) {
        const auto* Line = reinterpret_cast<const FColor*>(Picture.constScanLine(Row));
        std::copy(Line, Line + Picture.width(), Pixels.begin() + static_cast<std::ptrdiff_t>(Row) * Picture.width());
    }
    for (FColor& Pixel : Pixels)
        Pixel.A = 255;
    return Pixels;
}

void UCaptureRenderTarget::SaveToDisk(const QString& Path, ECaptureCubeFace, EImageFormatEx ImageFormat, int Quility)
{
    if (auto Save = PrepareSave(Path, ImageFormat))
        CaptureImageWriter::SaveImageFile(this, Save->second, Save->first, GetSize(), ImageFormat, Quility);
}

void UCaptureRenderTarget::SaveToDiskAsync(const QString& Path, ECaptureCubeFace, EImageFormatEx ImageFormat,
                                           int Quility)
{
    auto Save = PrepareSave(Path, ImageFormat);
    if (!Save)
        return;
    Tasks::RunInBackground(
        [Owner = WeakObject<UCaptureRenderTarget>(this), Save = std::move(*Save), Size = GetSize(), ImageFormat,
         Quility] { CaptureImageWriter::SaveImageFile(Owner, Save.second, Save.first, Size, ImageFormat, Quility); });
}

std::optional<std::pair<QString, std::vector<FColor>>> UCaptureRenderTarget::PrepareSave(const QString& Path,
                                                                                         EImageFormatEx Format) const
{
    if (Picture.isNull()) {
        qWarning().noquote() << "A capture without a picture cannot be saved";
        return std::nullopt;
    }
    return std::pair(Path.isEmpty() ? DefaultPath(Format) : Path, ReadPixels());
}

QString UCaptureRenderTarget::DefaultPath(EImageFormatEx Format) const
{
    const QString Stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    return Paths::Combine(Paths::ProjectDir(),
                          "Saved/Screenshots/Screenshot-" + Stamp + CaptureImageWriter::ExtensionOf(Format));
}

void UCaptureRenderTarget::Tick(float)
{
    // A world that has gone, as on a level reload, takes the picture being traced with it.
    if (!World)
        Tracer.reset();
    // A paused world is pictured as it stands; the flag changes nothing of a traced still.
    if (Picture.isNull() || !World)
        return;
    switch (State) {
    case ECaptureState::Warmup:
        if (bInAsync) {
            if (FrameCounter <= WarmupFrameCount)
                FrameStep();
        } else if (!std::exchange(bWarmupIssued, true)) {
            for (int Frame = 0; Frame < WarmupFrameCount && State == ECaptureState::Warmup; ++Frame)
                FrameStep();
        }
        break;
    case ECaptureState::Renderering:
        // At least one frame passes, also for no warm-up frames at all.
        if (bInAsync) {
            FrameStep();
        } else if (!std::exchange(bFramesIssued, true)) {
            do
                FrameStep();
            while (State == ECaptureState::Renderering);
        }
        break;
    case ECaptureState::Renderered:
        RenderFrame();
        break;
    case ECaptureState::Captured:
        SetState(ECaptureState::Finished);
        OnCaptureFinished.Broadcast(this);
        break;
    case ECaptureState::Initilize:
    case ECaptureState::Finished:
        break;
    }
}

void UCaptureRenderTarget::RenderFrame()
{
    if (!Tracer) {
        // What was just placed is pictured once its model and textures have come.
        if (LoadingChecks::IsLoading())
            return;
        const double Scale =
            std::clamp(std::isfinite(Percentage) ? Percentage : 100.0f, LeastPercentage, MostPercentage) / 100.0;
        const QSize Traced(std::max(1, static_cast<int>(std::lround(Picture.width() * Scale))),
                           std::max(1, static_cast<int>(std::lround(Picture.height() * Scale))));
        const FSceneView View{.Location = Location,
                              .Rotation = Rotation,
                              .FieldOfView = std::clamp(static_cast<double>(FieldOfView), 1e-3, 179.0),
                              .Size = Traced};
        // A client's picture: what helps the designer edit (outlines, handles, light signs, helper lines) is left out.
        const FScene Scene = World->GetScene().WithoutHelpers();
        Tracer = std::make_unique<StillTracer>(
            Scene, View, TraceSettings.value_or(FStillSettings::ForQuality(Scene.Settings.LightQuality)));
        Tracer->Start();
        return;
    }
    if (!Tracer->IsFinished())
        return;
    const std::optional<FStill> Still = Tracer->TakeResult();
    Tracer.reset();
    bDrawn = Still && !Still->Picture.isNull();
    if (bDrawn) {
        Exposure = Still->Exposure;
        DaylightScale = Still->DaylightScale;
    }
    if (bDrawn)
        Picture = Still->Picture.size() == Picture.size()
                      ? Still->Picture
                      : Still->Picture.scaled(Picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    else
        qWarning().noquote() << "A capture could not be traced";
    FrameStep();
}

void UCaptureRenderTarget::FrameStep()
{
    ++FrameCounter;
    switch (State) {
    case ECaptureState::Warmup:
        if (FrameCounter >= WarmupFrameCount) {
            OnWarmupFinished.Broadcast(this);
            if (State == ECaptureState::Warmup)
                SetState(ECaptureState::Renderering);
        }
        break;
    case ECaptureState::Renderering:
        if (FrameCounter >= WarmupFrames)
            SetState(ECaptureState::Renderered);
        break;
    case ECaptureState::Renderered:
        SetState(ECaptureState::Captured);
        OnFrameCaptured.Broadcast(this);
        break;
    default:
        break;
    }
}

void UCaptureRenderTarget::SetState(ECaptureState NewState)
{
    State = NewState;
    FrameCounter = 0;
    if (NewState == ECaptureState::Warmup)
        bWarmupIssued = bFramesIssued = false;
    if (NewState == ECaptureState::Renderered) {
        WarmupFrames = 2;
        bFramesIssued = false;
    }
}

void UCaptureRenderTarget::BuildProjection()
{
    // For row vectors, with depth reversed: the near plane maps to 1 and the far distance to 0.
    const double HalfWidth = std::tan(std::max(static_cast<double>(FieldOfView), 0.00001) * HalfDegree);
    const double Aspect = Picture.isNull() ? 1.0 : static_cast<double>(Picture.width()) / Picture.height();
    Projection = glm::dmat4(0);
    Projection[0][0] = 1 / HalfWidth;
    Projection[1][1] = Aspect / HalfWidth;
    Projection[2][3] = 1;
    Projection[3][2] = NearPlane;
}
