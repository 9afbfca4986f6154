#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Whole files. A write makes missing folders, goes to a temporary name, is flushed to the disk and then renamed,
// so a reader finds the old content or the new, never a mixture.
namespace Files {

enum class EAccess { Default, OwnerOnly };

std::optional<QByteArray> Read(const QString& Path);
// UTF-8, unless a byte-order mark says otherwise.
std::optional<QString> ReadText(const QString& Path);

bool Write(const QString& Path, QByteArrayView Bytes, EAccess Access = EAccess::Default);

} // namespace Files
