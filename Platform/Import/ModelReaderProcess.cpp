#include "Platform/Core/Paths.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/Import/ModelTransfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/resource.h>
#include <unistd.h>

// Under the address sanitizer a process reserves far more address space than any limit on it would allow.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORA_RESERVES_ADDRESS_SPACE 1
#endif
#endif

namespace ModelImport {
namespace {

const QString ReaderProgram = "velora-import";
// How often the reader's time and memory are looked at.
constexpr int PollMilliseconds = 50;
constexpr std::int64_t MiB = 1 << 20;
std::atomic<int> HoldMilliseconds = 0;

// The memory that the process holds now; 0 when it cannot be told.
std::int64_t ResidentBytes(qint64 ProcessId)
{
    QFile Status(QString("/proc/%1/statm").arg(ProcessId));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> Fields = Status.readAll().split(' ');
    return Fields.size() > 1 ? Fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void LimitThisProcess(std::int64_t MemoryBytes)
{
    const rlimit NoCore{0, 0};
    setrlimit(RLIMIT_CORE, &NoCore);
#ifndef VELORA_RESERVES_ADDRESS_SPACE
    const auto Bytes = static_cast<rlim_t>(MemoryBytes);
    const rlimit Memory{Bytes, Bytes};
    setrlimit(RLIMIT_AS, &Memory);
#else
    (void)MemoryBytes;
#endif
}

FImportError Stopped(QProcess& Reader, const QString& Why)
{
    Reader.kill();
    Reader.waitForFinished();
    return FImportError{Why};
}

} // namespace

void HoldReadersForTests(int Milliseconds)
{
    HoldMilliseconds = Milliseconds;
}

std::variant<FImportedModel, FImportError> ReadFile(const QString& Path, const FReaderLimits& Limits,
                                                    const std::atomic<bool>* bGivenUp)
{
    if (!QFileInfo(Path).isFile())
        return FImportError{"no such file"};
    QProcess Reader;
    Reader.setProgram(Paths::Combine(Paths::BinaryDir(), ReaderProgram));
    Reader.setArguments({QFileInfo(Path).absoluteFilePath()});
    Reader.setStandardInputFile(QProcess::nullDevice());
    // What the reader's library writes, and any report of its fall, is not for the designer.
    Reader.setStandardErrorFile(QProcess::nullDevice());
    Reader.setChildProcessModifier([Bytes = Limits.MemoryBytes] { LimitThisProcess(Bytes); });
    if (const int HoldFor = HoldMilliseconds; HoldFor > 0) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(ReaderHoldVariable, QString::number(HoldFor));
        Reader.setProcessEnvironment(Environment);
    }
    QElapsedTimer Clock;
    Clock.start();
    Reader.start();
    QByteArray Answer;
    while (Reader.state() != QProcess::NotRunning) {
        if (bGivenUp && *bGivenUp)
            return Stopped(Reader, "the reading was given up");
        if (Clock.elapsed() >= qint64{Limits.Seconds} * 1000)
            return Stopped(Reader, QString("reading the file took longer than %1 s").arg(Limits.Seconds));
        // Until it runs the reader is a copy of this process, whose memory is not its own.
        if (Reader.state() == QProcess::Starting) {
            Reader.waitForStarted(PollMilliseconds);
            continue;
        }
        if (ResidentBytes(Reader.processId()) > Limits.MemoryBytes)
            return Stopped(Reader, QString("reading the file needed more than %1 MiB").arg(Limits.MemoryBytes / MiB));
        if (!Reader.waitForReadyRead(PollMilliseconds))
            Reader.waitForFinished(PollMilliseconds);
        Answer += Reader.readAllStandardOutput();
        // The answer holds what the reader made, which its memory bounds.
        if (Answer.size() > Limits.MemoryBytes)
            return Stopped(Reader, "the model reader's answer is too large");
    }
    if (Reader.error() == QProcess::FailedToStart)
        return FImportError{"the model reader cannot start: " + Reader.errorString()};
    Answer += Reader.readAllStandardOutput();
    if (Reader.exitStatus() != QProcess::NormalExit || Reader.exitCode() != 0)
        return FImportError{"the file stopped the model reader"};
    std::optional<std::variant<FImportedModel, FImportError>> Result = ModelTransfer::Decode(Answer);
    if (!Result)
        return FImportError{"the model reader gave a damaged answer"};
    return std::move(*Result);
}

} // namespace ModelImport
