#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// Whole files. A write makes missing folders, goes to a temporary name, is flushed to the disk and then renamed,
// so a reader finds the old content or the new, never a mixture. A write that fails anywhere on the way, short or
// refused, leaves the old file as it was.
namespace Files {

enum class EAccess { Default, OwnerOnly };

// Why the last failed write of this thread failed.
enum class EWriteFailure { None, NoSpace, Other };

std::optional<QByteArray> Read(const QString& Path);
// UTF-8, unless a byte-order mark says otherwise.
std::optional<QString> ReadText(const QString& Path);

bool Write(const QString& Path, QByteArrayView Bytes, EAccess Access = EAccess::Default);
// Written as Write writes, piece by piece, so a large file need not fit in memory.
bool Copy(const QString& From, const QString& To);

// Set by every write of this thread that fails, and by no other.
EWriteFailure LastWriteFailure();
// The file of that failed write and why it failed, for a log: "path: reason".
QString DescribeLastWriteFailure();

// A file written piece by piece, as a download arrives. It becomes the file at Path only on Commit; dropped before,
// or after a failed piece, it leaves the old file as it was.
class SaveStream {
public:
    explicit SaveStream(QString InPath, EAccess Access = EAccess::Default);
    SaveStream(const SaveStream&) = delete;
    SaveStream& operator=(const SaveStream&) = delete;
    ~SaveStream();

    // False once any piece has failed, or when the temporary file could not be made.
    bool IsGood() const { return Descriptor >= 0; }
    bool Append(QByteArrayView Bytes);
    // Flushes to the disk, checks the size and renames. False, with the old file kept, when any of that failed.
    bool Commit();

private:
    bool Fail(int Error);

    QString Path;
    QByteArray TempName;
    int Descriptor = -1;
    std::int64_t Written = 0;
};

// Flushes a folder's list of names to the disk: a renamed or new file survives a power cut only when its folder has
// been flushed too.
bool FlushFolder(const QString& Folder);

// For tests: a disk that takes this many more bytes from writes of this kind before it reports that it is full;
// nullopt for the real disk.
void LimitSpaceForTests(std::optional<std::int64_t> FreeBytes);

} // namespace Files
