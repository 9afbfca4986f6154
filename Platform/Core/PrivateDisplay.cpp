#include "Platform/Core/PrivateDisplay.h"

#include <QFile>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

PrivateDisplay::PrivateDisplay(const QByteArray& Screen)
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        return;
    const QByteArray WriteEnd = QByteArray::number(Pipe[1]);
    Server = fork();
    if (Server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", WriteEnd.constData(), "-screen", "0", Screen.constData(), "-nolisten",
               "tcp", "-noreset", nullptr);
        _exit(1);
    }
    close(Pipe[1]);
    if (Server < 0) {
        close(Pipe[0]);
        return;
    }

    // The server picks a free number and writes it once it is ready; it writes nothing when it fails.
    QFile Answer;
    Answer.open(Pipe[0], QIODevice::ReadOnly, QFile::AutoCloseHandle);
    const QByteArray Number = Answer.readLine().trimmed();
    if (Number.isEmpty()) {
        kill(Server, SIGTERM);
        waitpid(std::exchange(Server, -1), nullptr, 0);
        return;
    }
    qputenv("DISPLAY", ":" + Number);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

PrivateDisplay::~PrivateDisplay()
{
    if (Server <= 0)
        return;
    kill(Server, SIGTERM);
    waitpid(Server, nullptr, 0);
}
