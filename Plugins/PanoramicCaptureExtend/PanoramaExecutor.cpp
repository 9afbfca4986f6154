#include "Plugins/PanoramicCaptureExtend/PanoramaExecutor.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Tasks.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapGenerator.h"
#include "Plugins/PanoramicCaptureExtend/CubeMapImages.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaGalleryFile.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaImageOutput.h"

#include <QDebug>

namespace {

constexpr const char* ConfigName = "PanoramaExecutor";

// What the events carry of a cut: neither its tip points nor its thumbnail.
FCubeMapCutInfo Announced(const FCubeMapCutInfo& Cut)
{
    return {Cut.id, Cut.name, Cut.location, Cut.rotation, {}};
}

} // namespace

UPanoramaExecutor::UPanoramaExecutor() : UPanoramaExecutor(Engine::Get() ? Engine::Get()->GetWorld() : nullptr) {}

UPanoramaExecutor::UPanoramaExecutor(UWorld* InWorld) : World(InWorld)
{
    const Json Stored = Config::LoadObject(ConfigName);
    if (!Stored.is_object())
        return;
    for (auto [Key, Field] : {std::pair{"mFaceSize", &mFaceSize}, std::pair{"mParallelNum", &mParallelNum},
                              std::pair{"mWarmupFPS", &mWarmupFPS}})
        if (const auto Found = Stored.find(Key); Found != Stored.end() && Found->is_number_integer())
            *Field = Found->get<int>();
}

UPanoramaExecutor::~UPanoramaExecutor()
{
    if (CubeMapGenerator)
        CubeMapGenerator->Stop();
}

void UPanoramaExecutor::SaveConfig() const
{
    Config::SaveObject(ConfigName,
                       {{"mFaceSize", mFaceSize}, {"mParallelNum", mParallelNum}, {"mWarmupFPS", mWarmupFPS}});
}

FCubeMapCutInfo* UPanoramaExecutor::FindCut(int id)
{
    const auto Found = std::ranges::find(mPanoramaGallery.childen, id, &FCubeMapCutInfo::id);
    return Found == mPanoramaGallery.childen.end() ? nullptr : &*Found;
}

int UPanoramaExecutor::AddCut(int id, const QString& name, const FVector& location, const FRotator& rotation)
{
    if (HasExecutingTask())
        return -1;
    mPanoramaGallery.childen.push_back({id, name, location, rotation, {}});
    return id;
}

bool UPanoramaExecutor::AddTipPoint(int cutId, const FTipPoint& tipPoint)
{
    FCubeMapCutInfo* Cut = FindCut(cutId);
    if (!Cut)
        return false;
    Cut->tipPoints.push_back(tipPoint);
    return true;
}

int UPanoramaExecutor::UpdateCut(const FCubeMapCutInfo& cut)
{
    FCubeMapCutInfo* Found = HasExecutingTask() ? nullptr : FindCut(cut.id);
    if (!Found)
        return -1;
    Found->name = cut.name;
    Found->location = cut.location;
    Found->rotation = cut.rotation;
    return cut.id;
}

bool UPanoramaExecutor::UpdateTipPoint(int cutId, const FTipPoint& tipPoint)
{
    FCubeMapCutInfo* Cut = FindCut(cutId);
    if (!Cut)
        return false;
    const auto Tip = std::ranges::find(Cut->tipPoints, tipPoint.relateId, &FTipPoint::relateId);
    if (Tip == Cut->tipPoints.end())
        return false;
    Tip->location = tipPoint.location;
    return true;
}

bool UPanoramaExecutor::UpdateGallery(const FPanoramaGallery& gallery)
{
    if (HasExecutingTask())
        return false;
    mPanoramaGallery = gallery;
    return true;
}

int UPanoramaExecutor::RemoveCut(const FCubeMapCutInfo& cut)
{
    return RemoveCutByID(cut.id);
}

int UPanoramaExecutor::RemoveCutByID(int id)
{
    if (HasExecutingTask())
        return -1;
    std::erase_if(mPanoramaGallery.childen, [&](const FCubeMapCutInfo& Cut) { return Cut.id == id; });
    return id;
}

bool UPanoramaExecutor::RemoveTipPoint(int cutId, int id)
{
    FCubeMapCutInfo* Cut = FindCut(cutId);
    return Cut && std::erase_if(Cut->tipPoints, [&](const FTipPoint& Tip) { return Tip.relateId == id; }) > 0;
}

void UPanoramaExecutor::Clear()
{
    const QString PanId = mPanoramaGallery.panid;
    mPanoramaGallery = {};
    mPanoramaGallery.panid = PanId;
    mTask.clear();
    SaveConfig();
}

void UPanoramaExecutor::Start()
{
    if (HasExecutingTask())
        return;
    std::vector<int> Ids;
    Ids.reserve(mPanoramaGallery.childen.size());
    for (const FCubeMapCutInfo& Cut : mPanoramaGallery.childen)
        Ids.push_back(Cut.id);
    CaptureCuts(Ids);
}

bool UPanoramaExecutor::CaptureCut(int id)
{
    return CaptureCuts({id});
}

bool UPanoramaExecutor::CaptureCuts(const std::vector<int>& arr_id)
{
    if (HasExecutingTask() || arr_id.empty())
        return false;
    mCurrentCut = arr_id.front();
    const FCubeMapCutInfo* Cut = FindCut(mCurrentCut);
    if (!Cut) {
        mTask.clear();
        return false;
    }
    mTask = arr_id;
    ++Run;
    // A generator of an earlier run may still be capturing: nothing of it may reach this run.
    if (CubeMapGenerator) {
        CubeMapGenerator->Stop();
        // Its work may still come back on a later turn, which finds it gone.
        Tasks::PostToGameThread([Old = std::shared_ptr<UCubeMapGenerator>(std::move(CubeMapGenerator))] {});
    }
    CubeMapGenerator = std::make_unique<UCubeMapGenerator>(World);
    CubeMapGenerator->OnCubeMapProgressing.Add(this, &UPanoramaExecutor::OnCutProgressing);
    CubeMapGenerator->OnCubeMapFinished.Add(this, &UPanoramaExecutor::OnCutFinished);
    CubeMapGenerator->Initilize(Cut->location, Cut->rotation, mFaceSize, mFov, false, mParallelNum, mCurrentCut,
                                mWarmupFPS);
    CubeMapGenerator->CaptureCut(Cut->location, Cut->rotation, mCurrentCut);
    return true;
}

void UPanoramaExecutor::ReleasePanorama()
{
    mTask.clear();
    SaveConfig();
}

QString UPanoramaExecutor::Convert2JsonFilePath() const
{
    return PanoramaGalleryFile::Write(mPanoramaGallery);
}

void UPanoramaExecutor::SetPanoramaCubemapFaceSize(const int& faceSize)
{
    mFaceSize = faceSize;
    SaveConfig();
}

void UPanoramaExecutor::SetPanoramaParallelNumber(int ParallelNumber)
{
    mParallelNum = ParallelNumber;
    SaveConfig();
}

void UPanoramaExecutor::SetPanoramaWarmupFPS(const int& WarmupFPS)
{
    mWarmupFPS = WarmupFPS;
    SaveConfig();
}

QString UPanoramaExecutor::CutFolder(int CutId) const
{
    if (!PanoramaGalleryFile::IsFolderName(mPanoramaGallery.panid))
        return {};
    return PanoramaGalleryFile::FolderOf(mPanoramaGallery.panid) + "/" + QString::number(CutId);
}

void UPanoramaExecutor::OnCutProgressing(UCubeMapGenerator* Generator, const QString& Info, float Progress)
{
    if (const FCubeMapCutInfo* Cut = FindCut(Generator->mId))
        OnPanoramaCutProgressing.Broadcast(Announced(*Cut), Info, Progress);
}

void UPanoramaExecutor::OnCutFinished(UCubeMapGenerator* Generator)
{
    const int CutId = mCurrentCut;
    const QString Folder = CutFolder(CutId);
    if (Folder.isEmpty()) {
        qWarning().noquote() << "A panorama id that names no folder:" << mPanoramaGallery.panid;
        return CutWritten(CutId);
    }
    // Encoding six large faces takes longer than a frame.
    Tasks::RunInBackground(
        this,
        [Images = Generator->GetImages(), Folder, Version = mPanoramaGallery.version] {
            return PanoramaImageOutput::Write(*Images, Folder, Version);
        },
        [this, CutId, Started = Run](bool) {
            if (Started == Run)
                CutWritten(CutId);
        });
}

void UPanoramaExecutor::CutWritten(int CutId)
{
    std::erase(mTask, CutId);
    if (const FCubeMapCutInfo* Cut = FindCut(CutId))
        OnPanoramaCutFinishlly.Broadcast(mPanoramaGallery.panid, Announced(*Cut));
    else
        qWarning().noquote() << "A panorama cut that was removed meanwhile has finished:" << CutId;
    StartNextCut();
}

void UPanoramaExecutor::StartNextCut()
{
    while (!mTask.empty()) {
        mCurrentCut = mTask.front();
        if (const FCubeMapCutInfo* Cut = FindCut(mCurrentCut)) {
            CubeMapGenerator->CaptureCut(Cut->location, Cut->rotation, mCurrentCut);
            return;
        }
        qWarning().noquote() << "A panorama cut to capture does not exist:" << mCurrentCut;
        std::erase(mTask, mCurrentCut);
    }
}
