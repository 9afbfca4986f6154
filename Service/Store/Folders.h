#pragma once

#include "Service/Database/Database.h"
#include "Service/Store/Kind.h"

// Each user has one tree of folders for each kind. Folders in the recycle bin count as absent.
namespace Folders {

// Nothing unless it is a real folder, not a root, and the user's own.
std::optional<EKind> FindKind(Transaction& Db, qint64 UserId, qint64 FolderId);

// Whether the user may put things of that kind there.
bool Accepts(Transaction& Db, qint64 UserId, EKind Kind, qint64 FolderId);

// Nothing when the tree would become too deep.
std::optional<qint64> Add(Transaction& Db, qint64 UserId, EKind Kind, qint64 ParentId, std::string_view Name);

// The folders below the root, by name, each with its "childs".
Json Tree(Transaction& Db, qint64 UserId, EKind Kind);

// The ids of a folder and all below it, as the text of a JSON array for json_each.
std::string SubtreeIds(Transaction& Db, qint64 FolderId);

} // namespace Folders
