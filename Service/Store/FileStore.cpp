#include "Service/Store/FileStore.h"

#include "Platform/Core/Files.h"

#include <QDir>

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
    // The write flushed the file's own folder; the folders that it made on the way need it as well.
    for (Path = QFileInfo(*Path).path(); Path->size() >= Root.size();) {
        Path = QFileInfo(*Path).path();
        if (!Files::FlushFolder(*Path))
            return false;
    }
    return true;
}

bool FileStore::Remove(const QString& Name) const
{
    const std::optional<QString> Path = Locate(Name);
    if (!Path)
        return false;
    if (!QFile::remove(*Path) && QFileInfo::exists(*Path)) {
        qWarning("%s was left behind by a failed upload and could not be removed", qUtf8Printable(*Path));
        return false;
    }
    return Files::FlushFolder(QFileInfo(*Path).path());
}
