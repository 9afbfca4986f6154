#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaTypes.h"

#include <memory>

class UCubeMapGenerator;
class UWorld;

// Makes a panorama gallery: captures its cuts one after another as cube maps, writes each cut's pictures into its
// folder, and the gallery file on request. "Running" means that cuts wait in the task; meanwhile the cuts and the
// gallery cannot be changed, and every such call refuses with -1 or false. The face size, the parallel number and
// the warm-up frames are kept in the configuration.
class UPanoramaExecutor : public UObject {
public:
    // In the running level.
    UPanoramaExecutor();
    explicit UPanoramaExecutor(UWorld* InWorld);
    ~UPanoramaExecutor() override;

    // A cut is captured and its files are written (or were logged as missing).
    MulticastDelegate<QString, FCubeMapCutInfo> OnPanoramaCutFinishlly;
    // The cut under way, the text of its state and its share done, 0.11 to 1.
    MulticastDelegate<FCubeMapCutInfo, QString, float> OnPanoramaCutProgressing;

    FPanoramaGallery mPanoramaGallery;

    // Ids need not be unique.
    int AddCut(int id, const QString& name, const FVector& location, const FRotator& rotation);
    // A cut without tip points gets its first one.
    bool AddTipPoint(int cutId, const FTipPoint& tipPoint);
    int UpdateCut(const FCubeMapCutInfo& cut);
    bool UpdateTipPoint(int cutId, const FTipPoint& tipPoint);
    bool UpdateGallery(const FPanoramaGallery& gallery);
    // Gives the id also when no cut had it.
    int RemoveCut(const FCubeMapCutInfo& cut);
    int RemoveCutByID(int id);
    bool RemoveTipPoint(int cutId, int id);
    // The gallery as new, but for its panid; the task is emptied. A cut under way that is no longer in the gallery
    // raises nothing when it ends.
    void Clear();
    // A developer's check that scripts may still call; it does nothing.
    void Test1() {}
    void Start();
    bool CaptureCut(int id);
    // Captures the cuts of these ids in this order; ids after the first that name no cut are logged and skipped. A
    // generator of an earlier run is stopped first. False while running, for an empty list or an unknown first id.
    bool CaptureCuts(const std::vector<int>& arr_id);
    bool HasExecutingTask() const { return !mTask.empty(); }
    // The cut under way still finishes; no further cut starts.
    void ReleasePanorama();
    // Writes the gallery file and gives its path; empty when it could not be written.
    QString Convert2JsonFilePath() const;

    float GetPanoramaCubemapFaceSize() const { return static_cast<float>(mFaceSize); }
    void SetPanoramaCubemapFaceSize(const int& faceSize);
    void SetPanoramaParallelNumber(int ParallelNumber);
    void SetPanoramaWarmupFPS(const int& WarmupFPS);

    // The folder of a cut's pictures; empty when the panid names no folder.
    QString CutFolder(int CutId) const;
    // The generator of the current run; null before the first.
    UCubeMapGenerator* GetGenerator() const { return CubeMapGenerator.get(); }

private:
    FCubeMapCutInfo* FindCut(int id);
    void OnCutProgressing(UCubeMapGenerator* Generator, const QString& Info, float Progress);
    void OnCutFinished(UCubeMapGenerator* Generator);
    void CutWritten(int CutId);
    void StartNextCut();
    void SaveConfig() const;

    WeakObject<UWorld> World;
    std::unique_ptr<UCubeMapGenerator> CubeMapGenerator;
    std::vector<int> mTask;
    int mCurrentCut = 0;
    float mFov = 95;
    int mFaceSize = 720;
    int mParallelNum = 1;
    int mWarmupFPS = 0;
    // Pictures written for an earlier run are not reported to this one.
    int Run = 0;
};
