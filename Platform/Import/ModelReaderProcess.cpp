#include "Platform/Core/Paths.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/Import/ModelTransfer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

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
constexpr std::size_t ReadBytes = 64 << 10;
std::atomic<int> HoldMilliseconds = 0;
QString TestReader;

// The memory that the process holds now; 0 when it cannot be told.
std::int64_t ResidentBytes(qint64 ProcessId)
{
    QFile Status(QString("/proc/%1/statm").arg(ProcessId));
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> Fields = Status.readAll().split(' ');
    return Fields.size() > 1 ? Fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Runs in the reader between its start and its program. Only calls that are safe there.
void LimitThisProcess(std::int64_t MemoryBytes, pid_t Parent, int AnswerPipe)
{
    // The reader and all it starts are one group, which is stopped as one; and it dies with this process.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != Parent)
        _exit(1);
    dup2(AnswerPipe, STDOUT_FILENO);
    const rlimit NoCore{0, 0};
    setrlimit(RLIMIT_CORE, &NoCore);
    // It reads a file and answers through a pipe: it has no file to write.
    const rlimit NoFiles{0, 0};
    setrlimit(RLIMIT_FSIZE, &NoFiles);
#ifndef VELORA_RESERVES_ADDRESS_SPACE
    const auto Bytes = static_cast<rlim_t>(MemoryBytes);
    const rlimit Memory{Bytes, Bytes};
    setrlimit(RLIMIT_AS, &Memory);
#else
    (void)MemoryBytes;
#endif
}

// The pipe of the reader's answer. This process closes its writing end once the reader runs, so that the answer ends
// when the last process of the reader's group lets go of it.
class FAnswerPipe {
public:
    FAnswerPipe()
    {
        if (pipe2(Ends, O_CLOEXEC) != 0)
            Ends[0] = Ends[1] = -1;
    }
    FAnswerPipe(const FAnswerPipe&) = delete;
    FAnswerPipe& operator=(const FAnswerPipe&) = delete;
    ~FAnswerPipe()
    {
        CloseWriting();
        if (Ends[0] >= 0)
            close(Ends[0]);
    }
    bool IsOpen() const { return Ends[0] >= 0; }
    int Reading() const { return Ends[0]; }
    int Writing() const { return Ends[1]; }
    void CloseWriting()
    {
        if (Ends[1] >= 0)
            close(std::exchange(Ends[1], -1));
    }

private:
    int Ends[2] = {-1, -1};
};

// Everything that the reader started goes with it; the group outlives its leader as long as one of them runs.
void StopGroup(QProcess& Reader, qint64 Group)
{
    if (Group > 0)
        ::kill(-static_cast<pid_t>(Group), SIGKILL);
    Reader.kill();
    Reader.waitForFinished();
}

FImportError Stopped(QProcess& Reader, qint64 Group, const QString& Why)
{
    StopGroup(Reader, Group);
    return FImportError{Why};
}

} // namespace

void HoldReadersForTests(int Milliseconds)
{
    HoldMilliseconds = Milliseconds;
}

void UseReaderForTests(const QString& Program)
{
    TestReader = Program;
}

std::variant<FImportedModel, FImportError> ReadFile(const QString& Path, const FReaderLimits& Limits,
                                                    const std::atomic<bool>* bGivenUp)
{
    const QFileInfo File(Path);
    if (!File.isFile())
        return FImportError{"no such file"};
    if (File.size() > MostFileBytes)
        return FImportError{QString("the file is larger than %1 MiB").arg(MostFileBytes / MiB)};
    FAnswerPipe Pipe;
    if (!Pipe.IsOpen())
        return FImportError{"the model reader cannot start: no pipe for its answer"};
    QProcess Reader;
    Reader.setProgram(TestReader.isEmpty() ? Paths::Combine(Paths::BinaryDir(), ReaderProgram) : TestReader);
    Reader.setArguments({File.absoluteFilePath()});
    Reader.setStandardInputFile(QProcess::nullDevice());
    Reader.setStandardOutputFile(QProcess::nullDevice());
    // What the reader's library writes, and any report of its fall, is not for the designer.
    Reader.setStandardErrorFile(QProcess::nullDevice());
    Reader.setChildProcessModifier([Bytes = Limits.MemoryBytes, Parent = getpid(), Answer = Pipe.Writing()] {
        LimitThisProcess(Bytes, Parent, Answer);
    });
    if (const int HoldFor = HoldMilliseconds; HoldFor > 0) {
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(ReaderHoldVariable, QString::number(HoldFor));
        Reader.setProcessEnvironment(Environment);
    }
    QElapsedTimer Clock;
    Clock.start();
    Reader.start();
    Pipe.CloseWriting();
    if (!Reader.waitForStarted(std::max(1, Limits.Seconds) * 1000))
        return FImportError{"the model reader cannot start: " + Reader.errorString()};
    const qint64 Group = Reader.processId();

    // The answer is read as it comes, and no further than its limit; it ends when the last of the group lets go.
    QByteArray Answer;
    bool bAnswered = false;
    while (!bAnswered || Reader.state() != QProcess::NotRunning) {
        if (bGivenUp && *bGivenUp)
            return Stopped(Reader, Group, "the reading was given up");
        if (Clock.elapsed() >= qint64{Limits.Seconds} * 1000)
            return Stopped(Reader, Group, QString("reading the file took longer than %1 s").arg(Limits.Seconds));
        if (Reader.state() != QProcess::NotRunning && ResidentBytes(Reader.processId()) > Limits.MemoryBytes)
            return Stopped(Reader, Group,
                           QString("reading the file needed more than %1 MiB").arg(Limits.MemoryBytes / MiB));
        if (bAnswered) {
            Reader.waitForFinished(PollMilliseconds);
            continue;
        }
        pollfd Waiting{.fd = Pipe.Reading(), .events = POLLIN, .revents = 0};
        if (poll(&Waiting, 1, PollMilliseconds) <= 0)
            continue;
        const qint64 Room = std::min<qint64>(ReadBytes, Limits.AnswerBytes + 1 - Answer.size());
        const qsizetype Had = Answer.size();
        Answer.resize(Had + Room);
        const ssize_t Read = read(Pipe.Reading(), Answer.data() + Had, static_cast<std::size_t>(Room));
        Answer.resize(Had + std::max<ssize_t>(Read, 0));
        if (Read == 0)
            bAnswered = true;
        if (Answer.size() > Limits.AnswerBytes)
            return Stopped(Reader, Group,
                           QString("the model reader's answer is larger than %1 MiB").arg(Limits.AnswerBytes / MiB));
    }
    // What it left running in its group is stopped too.
    ::kill(-static_cast<pid_t>(Group), SIGKILL);
    if (Reader.exitStatus() != QProcess::NormalExit || Reader.exitCode() != 0)
        return FImportError{"the file stopped the model reader"};
    std::optional<std::variant<FImportedModel, FImportError>> Result = ModelTransfer::Decode(Answer);
    if (!Result)
        return FImportError{"the model reader gave a damaged answer"};
    return std::move(*Result);
}

} // namespace ModelImport
