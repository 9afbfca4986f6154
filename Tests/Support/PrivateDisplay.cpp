#include "Tests/Support/PrivateDisplay.h"

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

PrivateDisplay::PrivateDisplay()
{
    int Pipe[2];
    if (pipe(Pipe) != 0)
        qFatal("No pipe to Xvfb");
    const QByteArray WriteEnd = QByteArray::number(Pipe[1]);
    // As "1920x1080", or "3840x2160@2" for a display that scales by 2.
    const QStringList Asked = qEnvironmentVariable("VELORA_TEST_SCREEN", "1920x1080").split('@');
    if (Asked.size() == 2)
        qputenv("QT_SCALE_FACTOR", Asked[1].toLatin1());
    const QByteArray Screen = Asked[0].toLatin1() + "x24";
    Server = fork();
    if (Server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", WriteEnd.constData(), "-screen", "0", Screen.constData(), "-nolisten",
               "tcp", "-noreset", nullptr);
        _exit(1);
    }
    close(Pipe[1]);

    // The server picks a free number and writes it once it is ready.
    QFile Answer;
    Answer.open(Pipe[0], QIODevice::ReadOnly, QFile::AutoCloseHandle);
    const QByteArray Number = Answer.readLine().trimmed();
    if (Number.isEmpty())
        qFatal("Xvfb did not start");
    qputenv("DISPLAY", ":" + Number);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

PrivateDisplay::~PrivateDisplay()
{
    kill(Server, SIGTERM);
    waitpid(Server, nullptr, 0);
}
