#pragma once

#include "ModuleBase/Resource/PathRecord.h"

#include <memory>

// Knows where the files of resources lie on this machine and on the servers.
class PathUnit {
public:
    // Makes the record ready when its content ships with the application, is mounted or lies in the cache, failed
    // when it names no file of the cache or the run keeps no cache, and else queues its download.
    static void AppendPath(const std::shared_ptr<PathRecord>& Record);

    // In the cache; for an asset its pack, or with bUimp its dependency list. Empty, with a log line, for a path
    // under no content root or one that would lead out of the cache; empty also in a run that keeps no cache.
    static QString GetLocalPath(const PathRecord& Record, bool bUimp = false);

    // The address that the download client completes: a whole address as it stands, a pack's path in the object
    // store, or a path on the server. Empty, with a log line, where GetLocalPath is.
    static QString GetDownloadPath(const PathRecord& Record, bool bUimp = false);

    // Without the object's name: "/Game/Wood/Oak.Oak" gives "/Game/Wood/Oak".
    static QString GetPackagePath(const QString& ObjectPath);
};
