#pragma once

#include "Platform/Pak/PakKey.h"

#include <QString>

// The packs mounted in this run, on the game thread. The assets of a mounted pack are content like what ships with
// the application: LoadAsset finds each by its content folder and name, ignoring ASCII case, and reads it from the
// file on first use. A mount is never undone, and shipped content or an earlier pack whose file is still there keeps
// a path that it has.
namespace PakMount {

// Mounts the pack at a content folder such as "/Game/Models/Chair01" after checking the whole file. True at once for
// a pack mounted before. False, with the reason in Error, for a missing, cut, damaged or otherwise keyed pack.
bool Mount(const QString& PakPath, const QString& ContentFolder, const FPakKey& Key, QString* Error = nullptr);

// An asset of a mounted pack whose file has gone since: it has to be fetched and mounted again.
bool IsFromLostPack(const QString& AssetPath);

// The file name is compared without regard to ASCII case. False once the file has gone.
bool IsMounted(const QString& PakPath);

} // namespace PakMount
