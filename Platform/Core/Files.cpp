#include "Platform/Core/Files.h"

#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>

namespace Files {

std::optional<QByteArray> Read(const QString& Path)
{
    QFile File(Path);
    if (Path.isEmpty() || !File.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray Bytes = File.readAll();
    return File.error() == QFile::NoError ? std::optional(std::move(Bytes)) : std::nullopt;
}

std::optional<QString> ReadText(const QString& Path)
{
    const std::optional<QByteArray> Bytes = Read(Path);
    if (!Bytes)
        return std::nullopt;
    QStringDecoder Decoder(QStringConverter::encodingForData(*Bytes).value_or(QStringConverter::Utf8));
    return QString(Decoder(*Bytes));
}

bool Write(const QString& Path, QByteArrayView Bytes, EAccess Access)
{
    QSaveFile File(Path);
    if (Path.isEmpty() || !QFileInfo(Path).dir().mkpath(".") || !File.open(QIODevice::WriteOnly))
        return false;
    if (Access == EAccess::OwnerOnly && !File.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    return File.write(Bytes.data(), Bytes.size()) == Bytes.size() && File.commit();
}

} // namespace Files
