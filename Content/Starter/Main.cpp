#include "Content/Starter/LibraryWriter.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QFile>
#include <QGuiApplication>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

// Thumbnails need OpenGL, which needs an X server. Without one, a private one runs for as long as this process.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        if (qEnvironmentVariableIsSet("DISPLAY"))
            return;
        int Pipe[2];
        if (pipe(Pipe) != 0)
            return;
        Server = fork();
        if (Server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
            const QByteArray WriteEnd = QByteArray::number(Pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", WriteEnd.constData(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                   nullptr);
            _exit(1);
        }
        close(Pipe[1]);
        // The server writes its number once it is ready.
        QFile Answer;
        Answer.open(Pipe[0], QIODevice::ReadOnly, QFile::AutoCloseHandle);
        const QByteArray Number = Answer.readLine().trimmed();
        if (!Number.isEmpty())
            qputenv("DISPLAY", ":" + Number);
    }

    ~PrivateDisplay()
    {
        if (Server > 0) {
            kill(Server, SIGTERM);
            waitpid(Server, nullptr, 0);
        }
    }

private:
    pid_t Server = -1;
};

} // namespace

// velora-starter FOLDER: writes the starter library into FOLDER.
int main(int ArgumentCount, char** Arguments)
{
    const PrivateDisplay Display;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication Application(ArgumentCount, Arguments);
    if (Application.arguments().size() != 2) {
        qWarning("Usage: velora-starter FOLDER");
        return EXIT_FAILURE;
    }
    FQXShaderModule::StartupModule();
    return LibraryWriter::Write(Application.arguments()[1]) ? EXIT_SUCCESS : EXIT_FAILURE;
}
