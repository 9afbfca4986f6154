#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Support/TestDisplay.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

// What every target shares: a project directory and a desktop of its own, and an application object for Qt.
namespace {

void PrepareProcess(int& ArgumentCount, char** Arguments)
{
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
