#include "ModuleBase/Resource/PakUnit.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ContentRoots.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Strings.h"
#include "Platform/Pak/PakMount.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder of the file below the root, which is empty for a file directly in it; nothing when it is not below it.
std::optional<QString> FolderBelow(const QString& Relative, const QString& Root)
{
    const QString Folder = QFileInfo(Relative).path();
    if (Strings::EqualsIgnoreCase(Folder, Root))
        return QString();
    if (Strings::StartsWithIgnoreCase(Folder, Root + '/'))
        return Folder.mid(Root.size());
    return std::nullopt;
}

} // namespace

bool PakUnit::MountPak(const std::vector<QString>& LocalPaths)
{
    for (const QString& Path : LocalPaths)
        if (!MountOnePak(Path)) {
            Log(ELogLevel::Error, Path);
            return false;
        }
    return true;
}

bool PakUnit::MountOnePak(const QString& LocalPath)
{
    if (PakMount::IsMounted(LocalPath))
        return true;
    const QString MountPoint = GetMountPoint(LocalPath);
    // The key of the settings in force, which belong to the project folder that the resource folder lies in.
    const std::optional<FPakKey> Key = PakKey::GetConfigured();
    if (MountPoint.isEmpty() || !Key)
        return false;
    QString Error;
    const bool bMounted = PakMount::Mount(LocalPath, MountPoint, *Key, &Error);
    if (!bMounted)
        Log(ELogLevel::Error, LocalPath, Error);
    return bMounted;
}

QString PakUnit::GetMountPoint(const QString& LocalPath)
{
    const SaveHelper* Saves = SaveHelper::Get();
    if (!Saves)
        return {};
    const QString ResourceFolder = QDir::cleanPath(Saves->GetFilePath(EFileKind::ResourceFolder));
    const QString Relative = QDir(ResourceFolder).relativeFilePath(QDir::cleanPath(LocalPath));
    if (Relative.startsWith("..") || QDir::isAbsolutePath(Relative))
        return {};
    const std::pair<const char*, const char*> Roots[] = {{PakContentRoots.Game, "/Game"},
                                                         {PakContentRoots.Engine, "/Engine"}};
    for (const auto& [Root, Prefix] : Roots)
        if (const std::optional<QString> Folder = FolderBelow(Relative, Root))
            return Prefix + *Folder;
    return {};
}
