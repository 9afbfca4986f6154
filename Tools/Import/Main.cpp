// velora-import FILE: reads one model file and writes the model, or why it could not be read, to standard output.
// The application and velora-pack run it for every model file, so that a file that crashes, hangs or exhausts the
// reader harms nothing else; they set its limits.
#include "Platform/Import/ModelImport.h"
#include "Platform/Import/ModelTransfer.h"

#include <QCoreApplication>
#include <QThread>

#include <unistd.h>

#include <cstdio>

int main(int ArgumentCount, char** Arguments)
{
    // The image formats of embedded pictures are plugins, which an application object finds.
    const QCoreApplication Application(ArgumentCount, Arguments);
    if (ArgumentCount != 2) {
        std::fprintf(stderr, "Usage: velora-import FILE\n");
        return 2;
    }
    // Tests have the reader take long, as a file can.
    if (const int HoldFor = qEnvironmentVariableIntValue(ModelImport::ReaderHoldVariable); HoldFor > 0)
        QThread::msleep(static_cast<unsigned long>(HoldFor));
    const QByteArray Answer = ModelTransfer::Encode(ModelImport::ReadFileHere(QString::fromLocal8Bit(Arguments[1])));
    const bool bWritten = std::fwrite(Answer.constData(), 1, static_cast<std::size_t>(Answer.size()), stdout) ==
                              static_cast<std::size_t>(Answer.size()) &&
                          std::fflush(stdout) == 0;
    // What the model library holds is not freed: the process ends here, and a damaged file may have left it unsound.
    _exit(bWritten ? 0 : 1);
}
