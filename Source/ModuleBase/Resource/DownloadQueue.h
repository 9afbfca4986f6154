#pragma once

#include "ModuleBase/Resource/PathRecord.h"
#include "Platform/Core/Strings.h"

#include <chrono>
#include <memory>
#include <set>

// Fetches what load requests need and the cache lacks, one transfer per path at a time. A plain file is one download;
// an asset follows its dependency lists first, fetches its pack and those of everything it needs, and mounts them
// together. The transfers run on the download client's threads; the bookkeeping is done in the resource module's
// tick on the game thread, and outlives a level.
class DownloadQueue {
public:
    static DownloadQueue& Get();

    // Sets the record queued, or joins it to the item that already carries its path, or ready when its result is at
    // hand: a pack mounted in this run or a file fetched in the last five minutes, or for a plain file one on disk.
    void Append(const std::shared_ptr<PathRecord>& Record);

    // Starts what waits, advances the running items and completes those that are over.
    void Tick();

    // At most this many paths are fetched at once; the others wait in their order.
    static constexpr int MaxRunning = 100;

private:
    struct FItem;
    struct FTransfer;
    class FExecute;

    void Start(const std::shared_ptr<FItem>& Item);
    void Complete(FExecute& Execute);
    std::shared_ptr<FTransfer> FindOrStartTransfer(const QString& Address, const QString& LocalPath);

    // By path, ignoring ASCII case.
    StringMap<std::shared_ptr<FItem>> Pending;
    std::vector<std::shared_ptr<FExecute>> Running;
    std::set<QString> Mounted;
    StringMap<std::chrono::steady_clock::time_point> Recent;
    // By local path: each file is fetched by one transfer, which every execute that needs it waits for.
    std::map<QString, std::weak_ptr<FTransfer>> Transfers;
};
