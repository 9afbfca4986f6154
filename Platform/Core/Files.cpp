#include "Platform/Core/Files.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Files {
namespace {

constexpr std::int64_t RealDisk = -1;
std::atomic<std::int64_t> SpaceForTests = RealDisk;
thread_local EWriteFailure LastFailure = EWriteFailure::None;
thread_local QString LastFailurePath;
thread_local int LastFailureError = 0;

// How much of a piece the disk takes; 0 with errno set when it takes nothing.
ssize_t WriteSome(int Descriptor, const char* Bytes, std::size_t Size)
{
    std::int64_t Free = SpaceForTests.load();
    while (Free != RealDisk) {
        const auto Taken = static_cast<std::int64_t>(std::min<std::size_t>(Size, Free));
        if (Taken == 0) {
            errno = ENOSPC;
            return -1;
        }
        if (SpaceForTests.compare_exchange_weak(Free, Free - Taken)) {
            Size = static_cast<std::size_t>(Taken);
            break;
        }
    }
    return write(Descriptor, Bytes, Size);
}

bool IsNoSpace(int Error)
{
    return Error == ENOSPC || Error == EDQUOT;
}

} // namespace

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
    SaveStream File(Path, Access);
    return File.Append(Bytes) && File.Commit();
}

bool Copy(const QString& From, const QString& To)
{
    constexpr qint64 PieceBytes = 1 << 20;
    QFile Source(From);
    if (!Source.open(QIODevice::ReadOnly))
        return false;
    SaveStream Target(To);
    while (Target.IsGood() && !Source.atEnd()) {
        const QByteArray Piece = Source.read(PieceBytes);
        if (Source.error() != QFile::NoError)
            return false;
        Target.Append(Piece);
    }
    return Target.Commit();
}

EWriteFailure LastWriteFailure()
{
    return LastFailure;
}

QString DescribeLastWriteFailure()
{
    if (LastFailure == EWriteFailure::None)
        return {};
    return (LastFailurePath.isEmpty() ? QStringLiteral("(no name)") : LastFailurePath) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(LastFailureError));
}

SaveStream::SaveStream(QString InPath, EAccess Access) : Path(std::move(InPath))
{
    if (Path.isEmpty()) {
        Fail(EINVAL);
        return;
    }
    if (!QFileInfo(Path).dir().mkpath(".")) {
        Fail(errno);
        return;
    }
    // A link is followed, so that the file that it names is the one replaced.
    constexpr int MostLinks = 128;
    QFileInfo Existing(Path);
    for (int Links = 0; Existing.isSymLink() && Links < MostLinks; ++Links)
        Existing.setFile(Existing.symLinkTarget());
    Path = Existing.filePath();
    const QByteArray Target = QFile::encodeName(Path);
    // As if it were written in place: a file that may not be written is not replaced either.
    if (Existing.exists() && access(Target.constData(), W_OK) != 0) {
        Fail(errno);
        return;
    }
    TempName = Target + ".new-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    Descriptor = open(TempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      Access == EAccess::OwnerOnly ? S_IRUSR | S_IWUSR : 0666);
    if (Descriptor < 0) {
        Fail(errno);
        return;
    }
    // A file that is replaced keeps the permissions that it had.
    struct stat Old {};
    if (Access == EAccess::Default && stat(Target.constData(), &Old) == 0 && fchmod(Descriptor, Old.st_mode & 07777))
        Fail(errno);
}

SaveStream::~SaveStream()
{
    if (Descriptor >= 0) {
        close(Descriptor);
        unlink(TempName.constData());
    }
}

bool SaveStream::Append(QByteArrayView Bytes)
{
    for (qsizetype Done = 0; IsGood() && Done < Bytes.size();) {
        const ssize_t Taken = WriteSome(Descriptor, Bytes.data() + Done, Bytes.size() - Done);
        if (Taken < 0 && errno != EINTR)
            return Fail(errno);
        Done += std::max<ssize_t>(Taken, 0);
        Written += std::max<ssize_t>(Taken, 0);
    }
    return IsGood();
}

bool SaveStream::Commit()
{
    // A failed piece has said why already.
    if (!IsGood())
        return false;
    struct stat Info {};
    if (fsync(Descriptor) != 0 || fstat(Descriptor, &Info) != 0)
        return Fail(errno);
    if (Info.st_size != Written)
        return Fail(EIO);
    const int Closing = std::exchange(Descriptor, -1);
    if (close(Closing) != 0) {
        const int Error = errno;
        unlink(TempName.constData());
        return Fail(Error);
    }
    if (rename(TempName.constData(), QFile::encodeName(Path).constData()) != 0) {
        const int Error = errno;
        unlink(TempName.constData());
        return Fail(Error);
    }
    if (!FlushFolder(QFileInfo(Path).absolutePath()))
        return Fail(errno);
    return true;
}

bool SaveStream::Fail(int Error)
{
    LastFailure = IsNoSpace(Error) ? EWriteFailure::NoSpace : EWriteFailure::Other;
    LastFailurePath = Path;
    LastFailureError = Error;
    if (Descriptor >= 0) {
        close(std::exchange(Descriptor, -1));
        unlink(TempName.constData());
    }
    return false;
}

bool FlushFolder(const QString& Folder)
{
    const int Descriptor = open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (Descriptor < 0)
        return false;
    const bool bFlushed = fsync(Descriptor) == 0;
    close(Descriptor);
    return bFlushed;
}

void LimitSpaceForTests(std::optional<std::int64_t> FreeBytes)
{
    SpaceForTests = FreeBytes.value_or(RealDisk);
}

} // namespace Files
