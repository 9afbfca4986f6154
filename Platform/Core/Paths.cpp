#include "Platform/Core/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace Paths {
namespace {

const QString WorkingDirAtStart = QDir::currentPath();

} // namespace

QString ProjectDir()
{
    if (const QString Chosen = qEnvironmentVariable("VELORA_PROJECT_DIR"); !Chosen.isEmpty())
        return QDir::cleanPath(QDir(LaunchDir()).absoluteFilePath(Chosen));
    // The build leaves this link; an installed copy has none.
    if (QString Checkout = QFileInfo(ShippedDir() + "/ProjectDir").canonicalFilePath(); !Checkout.isEmpty())
        return Checkout;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/VeloraCanvas";
}

QString ShippedDir()
{
    return QDir::cleanPath(BinaryDir() + "/../share/VeloraCanvas");
}

QString BinaryDir()
{
    static const QString Folder = QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path();
    return Folder;
}

QString LaunchDir()
{
    return WorkingDirAtStart;
}

QString Combine(const QString& Folder, const QString& Name)
{
    if (Folder.isEmpty())
        return Name;
    return Folder.chopped(Folder.endsWith(u'/')) + u'/' + Name.mid(Name.startsWith(u'/'));
}

qsizetype NameStart(const QString& Path)
{
    return std::max(Path.lastIndexOf(u'/'), Path.lastIndexOf(u'\\')) + 1;
}

bool HasParentStep(const QString& Path)
{
    static const QRegularExpression Separators("[/\\\\]");
    return Path.split(Separators).contains("..");
}

QString EscapeFileName(const QString& Name)
{
    QString Escaped;
    for (const QChar Character : Name) {
        if (Character == u'/' || Character == u'\\' || Character == u'%' ||
            Character.category() == QChar::Other_Control)
            Escaped += QString(Character).toUtf8().toPercentEncoding();
        else
            Escaped += Character;
    }
    return Escaped;
}

} // namespace Paths
