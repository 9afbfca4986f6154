#pragma once

#include "Platform/Pak/PakKey.h"
#include "Service/Database/Database.h"

// The library that ships with the service: its records go into an empty catalogue, its files beside the others, and
// its packs are enciphered under the service's pak key on the way.
namespace StarterLibrary {

// Once for a data folder: only while the catalogue has no class. A folder without a library seeds nothing. False,
// with a warning, when the library is damaged or cannot be stored; the catalogue then stays empty.
bool SeedIfEmpty(Database& Records, const QString& DataDir, const QString& LibraryDir, const FPakKey& Key);

// Gives an account its own copies of the starter mouldings and templates.
void SeedUser(Transaction& Db, qint64 UserId);

} // namespace StarterLibrary
