#include "ModuleBase/Resource/PathUnit.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ContentRoots.h"
#include "ModuleBase/Resource/DownloadQueue.h"
#include "ModuleBase/Resource/ResourceAsset.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Strings.h"
#include "Platform/Pak/PakMount.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithExtension(const QString& Path, const QString& Extension)
{
    const qsizetype Dot = Path.lastIndexOf('.');
    return (Dot >= Paths::NameStart(Path) ? Path.left(Dot) : Path) + '.' + Extension;
}

// Joins with exactly one "/", which an empty right part leaves at the end.
QString Join(const QString& Left, const QString& Right)
{
    const bool bLeftEnds = Left.endsWith('/') || Left.endsWith('\\');
    const bool bRightBegins = Right.startsWith('/');
    if (bLeftEnds && bRightBegins)
        return Left + Right.mid(1);
    return bLeftEnds || bRightBegins ? Left + Right : Left + '/' + Right;
}

// The pack or list of an asset, below the content roots that the object store and the cache share.
std::optional<QString> AssetRelativePath(const QString& Path, bool bUimp)
{
    const std::pair<QString, const char*> Roots[] = {{"/Game/", PakContentRoots.Game},
                                                     {"/Engine/", PakContentRoots.Engine}};
    for (const auto& [Prefix, Root] : Roots) {
        if (!Strings::StartsWithIgnoreCase(Path, Prefix))
            continue;
        const QString Relative = Join(Root, WithExtension(Path.mid(Prefix.size()), bUimp ? "uimp" : "pak"));
        // Also the object store must not be asked for a file of another root.
        if (!QDir::cleanPath(QString(Relative).replace('\\', '/')).startsWith(Root + QString('/')))
            return std::nullopt;
        return Relative;
    }
    return std::nullopt;
}

std::optional<QString> RelativePath(const PathRecord& Record, bool bUimp)
{
    if (Record.Kind == EResourceKind::Asset)
        return AssetRelativePath(Record.Path, bUimp);
    if (Strings::StartsWithIgnoreCase(Record.Path, u"http")) {
        QString Address = Record.Path;
        while (Address.endsWith('/') || Address.endsWith('\\'))
            Address.chop(1);
        return Join("Global", Address.mid(Paths::NameStart(Address)));
    }
    return Record.Path;
}

// Where the cache keeps its files; empty for a run that keeps no cache.
QString CacheFolder()
{
    const SaveHelper* Saves = SaveHelper::Get();
    return Saves ? QDir::cleanPath(Saves->GetFilePath(EFileKind::ResourceFolder)) : QString();
}

} // namespace

void PathUnit::AppendPath(const std::shared_ptr<PathRecord>& Record)
{
    // Shipped content and packs mounted before are at hand, also without a server, while their files are there.
    const QString Package = Record->Kind == EResourceKind::Asset ? GetPackagePath(Record->Path) : QString();
    if (!Package.isEmpty() && ResourceAsset::Exists(Package) && !PakMount::IsFromLostPack(Package)) {
        Record->State = EResourceState::Ready;
        return;
    }
    if (CacheFolder().isEmpty()) {
        Log(ELogLevel::Error, Record->Path, "no cache to download into");
        Record->State = EResourceState::Failed;
        return;
    }
    if (Record->Path.isEmpty() || GetLocalPath(*Record).isEmpty()) {
        Record->State = EResourceState::Failed;
        return;
    }
    DownloadQueue::Get().Append(Record);
}

QString PathUnit::GetLocalPath(const PathRecord& Record, bool bUimp)
{
    const QString Folder = CacheFolder();
    if (Folder.isEmpty())
        return {};
    const std::optional<QString> Relative = RelativePath(Record, bUimp);
    if (!Relative) {
        Log(ELogLevel::Error, Record.Path);
        return {};
    }
    QString Local = QDir::cleanPath(Join(Folder, QString(*Relative).replace('\\', '/')));
    // The resource folder itself stands for an empty path, which no file answers.
    if (Record.Path.isEmpty())
        return Folder + '/';
    if (!Local.startsWith(Folder + '/')) {
        Log(ELogLevel::Error, Record.Path);
        return {};
    }
    return Local;
}

QString PathUnit::GetDownloadPath(const PathRecord& Record, bool bUimp)
{
    if (GetLocalPath(Record, bUimp).isEmpty())
        return {};
    switch (Record.Kind) {
    case EResourceKind::Texture:
        return Record.Path;
    case EResourceKind::Custom:
        return PakContentRoots.Game + Record.Path;
    case EResourceKind::Asset:
        return AssetRelativePath(Record.Path, bUimp).value_or("");
    }
    Log(ELogLevel::Error, "an unknown resource kind", static_cast<int>(Record.Kind));
    return {};
}

QString PathUnit::GetPackagePath(const QString& ObjectPath)
{
    const qsizetype Dot = ObjectPath.lastIndexOf('.');
    return Dot > ObjectPath.lastIndexOf('/') ? ObjectPath.left(Dot) : ObjectPath;
}
