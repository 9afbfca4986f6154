#pragma once

#include "Service/Database/Database.h"
#include "Service/Store/Kind.h"
#include "Service/Store/Page.h"

// Nothing in the user centre is ever erased: deleting moves it here, and it comes back whole.
namespace RecycleBin {

void TakeItem(Transaction& Db, EKind Kind, qint64 ItemId);
void TakeFolder(Transaction& Db, qint64 UserId, qint64 FolderId);

// To the folder that it was in, or to the root when that is gone. False when the user has no such entry.
bool Restore(Transaction& Db, qint64 UserId, qint64 EntryId);

// The latest first.
FPage List(Transaction& Db, qint64 UserId, FPageRange Range);

} // namespace RecycleBin
