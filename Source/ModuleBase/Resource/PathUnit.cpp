#include "ModuleBase/Resource/PathUnit.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ContentRoots.h"
#include "ModuleBase/Resource/ResourceAsset.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Strings.h"

#include <QFileInfo>

namespace {

std::optional<QString> FindRelativePath(EResourceKind Kind, const QString& Path)
{
    if (Path.split('/').contains(".."))
        return std::nullopt;
    if (Kind != EResourceKind::Asset) {
        const bool bAddress = Strings::StartsWithIgnoreCase(Path, u"http");
        return bAddress ? "Global/" + Path.section('/', -1, -1, QString::SectionSkipEmpty) : Path;
    }
    const std::pair<QString, const char*> Roots[] = {{"/Game/", PakContentRoots.Game},
                                                     {"/Engine/", PakContentRoots.Engine}};
    for (const auto& [Prefix, Folder] : Roots)
        if (Strings::StartsWithIgnoreCase(Path, Prefix))
            return Paths::Combine(Folder, PathUnit::GetPackagePath(Path).mid(Prefix.size()) + ".pak");
    return std::nullopt;
}

} // namespace

void PathUnit::AppendPath(PathRecord& Record)
{
    const bool bAtHand = Record.Kind == EResourceKind::Asset ? ResourceAsset::Exists(GetPackagePath(Record.Path))
                                                             : QFileInfo(GetLocalPath(Record)).isFile();
    Record.State = bAtHand ? EResourceState::Ready : EResourceState::Failed;
}

QString PathUnit::GetLocalPath(const PathRecord& Record)
{
    const std::optional<QString> Relative = FindRelativePath(Record.Kind, QString(Record.Path).replace('\\', '/'));
    if (!Relative) {
        Log(ELogLevel::Error, Record.Path);
        return {};
    }
    return Paths::Combine(SaveHelper::Get()->GetFilePath(EFileKind::ResourceFolder), *Relative);
}

QString PathUnit::GetPackagePath(const QString& ObjectPath)
{
    const qsizetype Dot = ObjectPath.lastIndexOf('.');
    return Dot > ObjectPath.lastIndexOf('/') ? ObjectPath.left(Dot) : ObjectPath;
}
