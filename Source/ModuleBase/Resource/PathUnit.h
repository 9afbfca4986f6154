#pragma once

#include "ModuleBase/Resource/PathRecord.h"

// Knows where the files of resources lie on this machine.
class PathUnit {
public:
    // Makes the record ready when its content ships with the application or lies in the cache, and else failed.
    static void AppendPath(PathRecord& Record);

    // In the cache; for an asset, its pak. Empty, with a log line, for a path that is under no content root or that
    // would lead out of the cache.
    static QString GetLocalPath(const PathRecord& Record);

    // Without the object's name: "/Game/Wood/Oak.Oak" gives "/Game/Wood/Oak".
    static QString GetPackagePath(const QString& ObjectPath);
};
