#include "Service/Store/FileStore.h"

#include "Platform/Core/Files.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file's name survives a power cut only when its folder has been flushed too.
bool FlushFolder(const QString& Path)
{
    const int Folder = open(QFile::encodeName(Path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Folder < 0)
        return false;
    const bool bFlushed = fsync(Folder) == 0;
    close(Folder);
    return bFlushed;
}

} // namespace

FileStore::FileStore(const QString& DataDir) : Root(QDir::cleanPath(QDir(DataDir).absoluteFilePath("Files"))) {}

std::optional<QString> FileStore::Locate(const QString& Name) const
{
    const QStringList Segments = Name.split(u'/', Qt::SkipEmptyParts);
    if (Segments.isEmpty() || Segments.contains(".") || Segments.contains("..") || Name.contains(QChar::Null))
        return std::nullopt;
    return Root + u'/' + Segments.join(u'/');
}

bool FileStore::Write(const QString& Name, QByteArrayView Bytes) const
{
    std::optional<QString> Path = Locate(Name);
    if (!Path || !Files::Write(*Path, Bytes))
        return false;
    while (Path->size() >= Root.size()) {
        Path = QFileInfo(*Path).path();
        if (!FlushFolder(*Path))
            return false;
    }
    return true;
}
