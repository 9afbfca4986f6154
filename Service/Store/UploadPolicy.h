#pragma once

#include "Service/Database/Database.h"

// Lets its holder put the files of one panorama into the object store for a while, without a cookie.
struct FUploadPolicy {
    std::string AccessId;
    std::string Policy;
    std::string Signature;
};

// Times are seconds since 1970, UTC. The key never leaves the database: every application holds the download key.
namespace UploadPolicy {

FUploadPolicy Issue(Transaction& Db, qint64 UserId, const std::string& PanoramaId, qint64 Now);

// The id of the panorama; nothing for a forged or expired policy.
std::optional<QString> Verify(Transaction& Db, const FUploadPolicy& Policy, qint64 Now);

} // namespace UploadPolicy
