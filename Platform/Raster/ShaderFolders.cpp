#include "Platform/Raster/ShaderFolders.h"

#include <QDebug>
#include <QFile>

#include <map>

namespace ShaderFolders {
namespace {

std::map<QString, QString>& Folders()
{
    static std::map<QString, QString> RealByVirtual;
    return RealByVirtual;
}

std::optional<QString> Read(const QString& VirtualPath)
{
    for (const auto& [Virtual, Real] : Folders())
        if (VirtualPath.startsWith(Virtual + u'/'))
            if (QFile File(Real + VirtualPath.mid(Virtual.size())); File.open(QIODevice::ReadOnly))
                return QString::fromUtf8(File.readAll());
    qWarning().noquote() << "No shader at" << VirtualPath;
    return std::nullopt;
}

bool Append(const QString& VirtualPath, QStringList& Included, QString& Source)
{
    if (Included.contains(VirtualPath))
        return true;
    Included << VirtualPath;
    const std::optional<QString> Text = Read(VirtualPath);
    if (!Text)
        return false;
    for (const QString& Line : Text->split(u'\n')) {
        if (!Line.startsWith("#include"))
            Source += Line + u'\n';
        else if (!Append(Line.section(u'"', 1, 1), Included, Source))
            return false;
    }
    return true;
}

} // namespace

void Map(const QString& VirtualFolder, const QString& RealFolder)
{
    Folders()[VirtualFolder] = RealFolder;
}

std::optional<QString> LoadSource(const QString& VirtualPath)
{
    QStringList Included;
    QString Source;
    return Append(VirtualPath, Included, Source) ? std::optional(Source) : std::nullopt;
}

} // namespace ShaderFolders
