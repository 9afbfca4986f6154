#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"

#include "Platform/Core/Tasks.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Plugins/PanoramicCaptureExtend/CubeFaceBlend.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapImages.h"

#include <QDebug>

namespace {

using enum ECubeFaceEx;
using State_t = ECubeMapGenerationState;

constexpr ECubeFaceEx AllFaces[] = {CubeFace_PosX, CubeFace_NegX, CubeFace_PosY,
                                    CubeFace_NegY, CubeFace_PosZ, CubeFace_NegZ};
constexpr ECubeFaceEx SideFaces[] = {CubeFace_PosX, CubeFace_NegX, CubeFace_PosZ, CubeFace_NegZ};

// The files and their viewer rely on these names and turns, which do not follow the world's axes.
const std::vector<FCubeFaceInfo>& FaceTable()
{
    static const std::vector<FCubeFaceInfo> Table{
        {"PosX_Left", CubeFace_PosX, {0, -90, 0}}, {"NegX_Right", CubeFace_NegX, {0, 90, 0}},
        {"PosY_Top", CubeFace_PosY, {90, 0, 180}}, {"NegY_Bottom", CubeFace_NegY, {-90, 0, 180}},
        {"PosZ_Back", CubeFace_PosZ, {0, 180, 0}}, {"NegZ_Front", CubeFace_NegZ, {0, 0, 0}}};
    return Table;
}

constexpr State_t CaptureStates[] = {State_t::CapturingCompareFaces, State_t::CapturingCompareFacesY,
                                     State_t::CapturingCompareFacesYV};
constexpr State_t SphereStates[] = {State_t::GeneratingShpere, State_t::GeneratingShpereY, State_t::GeneratingShpereYV};

// The shared projector of the blend steps; only one blend runs at a time.
FEquirectToPerspective& Projector()
{
    static FEquirectToPerspective Shared;
    return Shared;
}

std::mutex& ProjectorLock()
{
    static std::mutex Lock;
    return Lock;
}

} // namespace

UCubeMapGenerator::UCubeMapGenerator() : UCubeMapGenerator(Engine::Get() ? Engine::Get()->GetWorld() : nullptr) {}

UCubeMapGenerator::UCubeMapGenerator(UWorld* InWorld) : World(InWorld), Images(std::make_shared<FCubeMapImages>()) {}

UCubeMapGenerator::~UCubeMapGenerator() = default;

QString UCubeMapGenerator::StateText(ECubeMapGenerationState Of)
{
    switch (Of) {
    case State_t::Initilize:
        return QStringLiteral("开始初始化...");
    case State_t::CapturingFaces:
        return QStringLiteral("开始捕获初始化面...");
    case State_t::CapturingCompareFaces:
        return QStringLiteral("开始捕获融合对比面0...");
    case State_t::GeneratingShpere:
        return QStringLiteral("开始生成球形贴图0...");
    case State_t::CapturingCompareFacesY:
        return QStringLiteral("开始捕获融合对比面1...");
    case State_t::GeneratingShpereY:
        return QStringLiteral("开始生成球形贴图1...");
    case State_t::CapturingCompareFacesYV:
        return QStringLiteral("开始捕获融合对比面2...");
    case State_t::GeneratingShpereYV:
        return QStringLiteral("开始生成球形贴图2...");
    case State_t::Blending:
        return QStringLiteral("开始融合立方体...");
    case State_t::Finishlly:
        return QStringLiteral("生产完成-保存上传中...");
    }
    return {};
}

float UCubeMapGenerator::StateFraction(ECubeMapGenerationState Of)
{
    constexpr float Fractions[] = {0.0f, 0.11f, 0.22f, 0.33f, 0.44f, 0.55f, 0.66f, 0.77f, 0.88f, 1.0f};
    return Fractions[static_cast<int>(Of)];
}

int UCubeMapGenerator::GetCaptureSize(int FaceSize, float Fov)
{
    return CubeFaceBlend::CaptureSize(FaceSize, Fov);
}

void UCubeMapGenerator::Initilize(const FVector& Location, const FRotator& Rotator, int faceSize, float fov,
                                  bool bImmdeiaCut, int ParallelNum, int id, int warmupFPS)
{
    mWarmupFPS = warmupFPS;
    // Narrower views would make the face's square larger than the picture drawn for it.
    mFov = std::max(fov, 90.0f);
    mFaceSize = faceSize;
    mCapturter.clear();
    for (int Index = 0; Index < std::max(ParallelNum, 1); ++Index)
        mCapturter.push_back({std::make_unique<UCaptureRenderTarget>(World), CubeFace_MAX});
    for (const FCubeFaceInfo& Info : FaceTable())
        mFaceInfos.push_back(Info);
    if (bImmdeiaCut)
        CaptureCut(Location, Rotator, id);
}

void UCubeMapGenerator::CaptureCut(const FVector& Location, const FRotator& Rotator, int id)
{
    ++Run;
    mId = id;
    mLocation = Location;
    mRotator = Rotator;
    // Work still under way for an earlier cut keeps its own pictures.
    Images = std::make_shared<FCubeMapImages>();
    CutExposure.reset();
    CutDaylightScale.reset();
    ComparePass = -1;
    SetState(State_t::CapturingFaces);
    FaceQueue.assign(std::begin(AllFaces), std::end(AllFaces));
    DispatchFaces(CurrentBase());
}

void UCubeMapGenerator::Stop()
{
    ++Run;
    FaceQueue.clear();
    OnCubeMapProgressing.Clear();
    OnCubeMapFinished.Clear();
    // A capturer may be raising the event that led here, so it is let go on a later turn.
    auto Dropped = std::make_shared<std::vector<FCapturer>>(std::move(mCapturter));
    mCapturter.clear();
    for (FCapturer& Each : *Dropped)
        Each.Target->OnCaptureFinished.Clear();
    Tasks::PostToGameThread([Dropped] { Dropped->clear(); });
}

float UCubeMapGenerator::GetCutProgress() const
{
    const bool bFirstPass = State == State_t::CapturingFaces;
    if (!bFirstPass && std::ranges::find(CaptureStates, State) == std::end(CaptureStates))
        return StateFraction(State);
    float Traced = 0;
    for (const FCapturer& Each : mCapturter)
        if (Each.Face != CubeFace_MAX)
            Traced += Each.Target->GetProgress();
    const float Faces = bFirstPass ? 6.0f : 4.0f;
    const float Within = std::min((static_cast<float>(FaceCounter) + Traced) / Faces, 1.0f);
    const float Next = StateFraction(static_cast<State_t>(static_cast<int>(State) + 1));
    return StateFraction(State) + (Next - StateFraction(State)) * Within;
}

void UCubeMapGenerator::SetState(ECubeMapGenerationState NewState)
{
    State = NewState;
    FaceCounter = 0;
    ProgressText = StateText(NewState);
    OnCubeMapProgressing.Broadcast(this, ProgressText, StateFraction(NewState));
}

FRowRotation UCubeMapGenerator::CurrentBase() const
{
    const FRowRotation Cut = FRowRotation::Of(mRotator);
    return ComparePass < 0 ? Cut : CompareRotations::Get(ComparePass) * Cut;
}

FStillSettings UCubeMapGenerator::SettingsForFace() const
{
    FStillSettings Settings =
        TraceSettings.value_or(FStillSettings::ForQuality(World ? World->GetScene().Settings.LightQuality : 1.0f));
    Settings.Exposure = CutExposure;
    Settings.DaylightScale = CutDaylightScale;
    return Settings;
}

void UCubeMapGenerator::DispatchFaces(const FRowRotation& Base)
{
    while (!FaceQueue.empty()) {
        // Until the first face has been metered, it is the only one: every face of the cut is developed with that
        // face's exposure, as faces metered each on its own would meet at a step of brightness. The parallel
        // capturers therefore start together from the second face on.
        const bool bAnyBusy =
            std::ranges::any_of(mCapturter, [](const FCapturer& Each) { return Each.Face != CubeFace_MAX; });
        if (!CutExposure && bAnyBusy)
            return;
        const auto Idle = std::ranges::find(mCapturter, CubeFace_MAX, &FCapturer::Face);
        if (Idle == mCapturter.end())
            return;
        const ECubeFaceEx Face = FaceQueue.front();
        FaceQueue.pop_front();
        Idle->Face = Face;
        const auto Info = std::ranges::find(mFaceInfos, Face, &FCubeFaceInfo::CubeFace);
        const FRotator FaceRotator = (Info == mFaceInfos.end() ? mFaceInfos.front() : *Info).Rotator;
        const FRotator Orientation = (FRowRotation::Of(FaceRotator) * Base).ToRotator();
        UCaptureRenderTarget& Target = *Idle->Target;
        Target.SetTraceSettings(SettingsForFace());
        if (Target.IsInitilized()) {
            Target.CaptureFromLocationAndRotation(mLocation, Orientation, static_cast<std::uint8_t>(mWarmupFPS));
            continue;
        }
        const int Size = GetCaptureSize(mFaceSize, mFov);
        Target.OnCaptureFinished.Add(this, &UCubeMapGenerator::OnFaceCaptured);
        Target.Initilize({Size, Size}, mLocation, Orientation, mFov, 100, false, true);
    }
}

void UCubeMapGenerator::OnFaceCaptured(UCaptureRenderTarget* Target)
{
    const auto Found =
        std::ranges::find_if(mCapturter, [&](const FCapturer& Each) { return Each.Target.get() == Target; });
    if (Found == mCapturter.end() || Found->Face == CubeFace_MAX)
        return;
    ++FaceCounter;
    if (State == State_t::CapturingFaces) {
        if (!CutExposure) {
            CutExposure = Target->GetExposure().value_or(1.0f);
            CutDaylightScale = Target->GetDaylightScale();
        }
        StoreFace(*Found, false);
        if (FaceCounter == 6)
            return StartComparePass(0);
        return DispatchFaces(CurrentBase());
    }
    const auto Capturing = std::ranges::find(CaptureStates, State);
    if (Capturing == std::end(CaptureStates)) {
        Found->Face = CubeFace_MAX;
        return;
    }
    StoreFace(*Found, true);
    if (FaceCounter == 4)
        return GenerateSphere(static_cast<int>(Capturing - std::begin(CaptureStates)));
    DispatchFaces(CurrentBase());
}

void UCubeMapGenerator::StoreFace(FCapturer& Capturer, bool bCompare)
{
    const ECubeFaceEx Face = std::exchange(Capturer.Face, CubeFace_MAX);
    const std::vector<FColor> Pixels = Capturer.Target->ReadPixels();
    const FIntPoint Drawn = Capturer.Target->GetSize();
    const int Side = mFaceSize;
    const int Offset = (Drawn.x - Side) >> 1;
    // A picture that failed leaves the face black.
    cv::Mat Image(Side, Side, CV_8UC4, cv::Scalar(0, 0, 0, bCompare ? 0 : 255));
    if (Offset >= 0 && Pixels.size() == static_cast<std::size_t>(Drawn.x) * Drawn.y) {
        for (int Row = 0; Row < Side; ++Row) {
            const FColor* Line = Pixels.data() + static_cast<std::size_t>(Row + Offset) * Drawn.x + Offset;
            std::memcpy(Image.ptr(Row), Line, static_cast<std::size_t>(Side) * sizeof(FColor));
        }
    }
    FFaceImages& Into = bCompare ? Images->CompareFaces : Images->Faces;
    Into.emplace(Face, std::move(Image));
}

void UCubeMapGenerator::StartComparePass(int Pass)
{
    ComparePass = Pass;
    FaceQueue.assign(std::begin(SideFaces), std::end(SideFaces));
    SetState(CaptureStates[Pass]);
    DispatchFaces(CurrentBase());
}

void UCubeMapGenerator::GenerateSphere(int Pass)
{
    SetState(SphereStates[Pass]);
    const int Side = mFaceSize;
    auto Work = [Pictures = Images, Pass, Side] {
        cv::Mat& Sphere = Pictures->Passes[static_cast<std::size_t>(Pass)];
        Sphere = cv::Mat(2 * Side, 4 * Side, CV_8UC4, cv::Scalar(0, 0, 0, 255));
        const FFaceImages Compare = std::exchange(Pictures->CompareFaces, {});
        return CubeToEquirect::Convert(Sphere, Compare, true);
    };
    Tasks::RunInBackground(this, std::move(Work), [this, Pass, Started = Run](bool) {
        if (Started != Run)
            return;
        if (Pass < 2)
            return StartComparePass(Pass + 1);
        Blend();
    });
}

void UCubeMapGenerator::Blend()
{
    SetState(State_t::Blending);
    auto Work = [Pictures = Images, Infos = mFaceInfos, Fov = mFov] {
        const std::scoped_lock Lock(ProjectorLock());
        const bool bBlended = CubeFaceBlend::BlendAll(Projector(), {Pictures->Faces, Pictures->Passes, Infos, Fov});
        Pictures->Passes = {};
        return bBlended;
    };
    Tasks::RunInBackground(this, std::move(Work), [this, Started = Run](bool) {
        if (Started != Run)
            return;
        SetState(State_t::Finishlly);
        OnCubeMapFinished.Broadcast(this);
    });
}
