#pragma once

#include <QString>

#include <vector>

// Mounts the library's packs that the download queue has put into the resource folder, each at the content folder
// that its place in the folder names, under the setting "PakKey". On the game thread.
class PakUnit {
public:
    // In the order given: false at the first that fails, which is logged, and the rest are not tried. A pack mounted
    // before counts as mounted.
    static bool MountPak(const std::vector<QString>& LocalPaths);
    static bool MountOnePak(const QString& LocalPath);

    // "<resource folder>/Paks/paks_cooked2/ue_resource/Content/Data/Wood/M_Oak.pak" gives "/Game/Data/Wood", and the
    // engine's root gives "/Engine/…". Empty for a file outside both roots of the resource folder.
    static QString GetMountPoint(const QString& LocalPath);
};
