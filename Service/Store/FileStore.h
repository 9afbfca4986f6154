#pragma once

#include <QString>

#include <optional>

// The files that the service hands out: pictures, panoramas, library content and updates. Their names are the paths
// of their addresses, and none leads out of the folder "Files" of the data folder.
class FileStore {
public:
    explicit FileStore(const QString& DataDir);

    // Where a name lies on the disk, whether or not it exists. Doubled slashes count as one.
    std::optional<QString> Locate(const QString& Name) const;

    // True once the file is on the disk.
    bool Write(const QString& Name, QByteArrayView Bytes) const;
    // Takes back a file that was written for a call that then failed. True once it is gone from the disk.
    bool Remove(const QString& Name) const;

private:
    QString Root;
};
