#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Support/TestDisplay.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

// What every target shares: a project directory and a desktop of its own, and an application object for Qt.
namespace {

// Every process works in a temporary folder of its own, named by its id, in one folder of the target's: what it makes
// there, and what the programs that it starts make in theirs, goes with it as it ends. libFuzzer ends a process that
// crashed, ran out of time or memory, or was interrupted by _Exit, after which nothing of the process runs, and one
// can be killed; so each process also removes, as it starts and as it ends, the folders of the target's processes that
// have ended, and the last to end removes the target's folder.
const QString& TargetFolder()
{
    static const QString Folder = QDir(QDir::tempPath()).filePath(QStringLiteral("Fuzz" VELORA_FUZZ_TARGET));
    return Folder;
}

QString FolderOf(pid_t Process)
{
    return TargetFolder() + '/' + QString::number(Process);
}

void RemoveFoldersOfEndedProcesses()
{
    const QDir Target(TargetFolder());
    for (const QString& Name : Target.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool bNumber = false;
        const pid_t Process = Name.toInt(&bNumber);
        if (bNumber && Process > 0 && kill(Process, 0) != 0 && errno == ESRCH)
            QDir(Target.filePath(Name)).removeRecursively();
    }
}

void LeaveProcess()
{
    QDir(FolderOf(getpid())).removeRecursively();
    RemoveFoldersOfEndedProcesses();
    // Only once it is empty.
    QDir().rmdir(TargetFolder());
}

void PrepareProcess(int& ArgumentCount, char** Arguments)
{
    RemoveFoldersOfEndedProcesses();
    const QString Own = FolderOf(getpid());
    // Another process may remove the target's folder between the making of it and of ours.
    constexpr int Tries = 10;
    for (int Try = 0; Try < Tries && !QDir().mkpath(Own); ++Try)
        QThread::msleep(10);
    if (!QDir(Own).exists())
        qFatal("Cannot make %s", qPrintable(Own));
    qputenv("TMPDIR", QFile::encodeName(Own));
    // After every static object that the process makes from here on is destroyed.
    std::atexit(LeaveProcess);
    static const QTemporaryDir Home;
    for (const char* Variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(Variable, Home.path().toUtf8());
    static const QTemporaryDir Project;
    qputenv("VELORA_PROJECT_DIR", Project.path().toUtf8());
#ifdef VELORA_FUZZ_NEEDS_DISPLAY
    static const TestDisplay Display;
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // Kept to the end of the process: libFuzzer ends it with exit, after Qt's own state has gone.
    new QApplication(ArgumentCount, Arguments);
    FuzzSetUp();
}

} // namespace

#ifdef VELORA_FUZZ_ENGINE

extern "C" int LLVMFuzzerInitialize(int* ArgumentCount, char*** Arguments)
{
    PrepareProcess(*ArgumentCount, *Arguments);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    FuzzOne(QByteArrayView(Data, static_cast<qsizetype>(Size)));
    return 0;
}

#else

#include <QDirIterator>
#include <QFile>

#include <cstdio>

// Without the fuzzing engine a target runs every file below the folders that it is given, once, in name order.
int main(int ArgumentCount, char** Arguments)
{
    PrepareProcess(ArgumentCount, Arguments);
    int Count = 0;
    for (int Index = 1; Index < ArgumentCount; ++Index) {
        QStringList Files;
        for (QDirIterator It(QString::fromLocal8Bit(Arguments[Index]), QDir::Files, QDirIterator::Subdirectories);
             It.hasNext();)
            Files.append(It.next());
        if (QFileInfo(QString::fromLocal8Bit(Arguments[Index])).isFile())
            Files.append(QString::fromLocal8Bit(Arguments[Index]));
        Files.sort();
        for (const QString& Path : Files) {
            QFile File(Path);
            if (!File.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "Cannot read %s\n", qPrintable(Path));
                return 1;
            }
            const QByteArray Bytes = File.readAll();
            FuzzOne(Bytes);
            ++Count;
        }
    }
    std::printf("%d cases ran\n", Count);
    return Count > 0 ? 0 : 1;
}

#endif
