#include "Tests/Service/Support/ServiceProcess.h"

#include "Platform/Core/Paths.h"

#include <QRegularExpression>

namespace {

constexpr int PatienceMs = 120'000;

} // namespace

ServiceProcess::ServiceProcess(const QString& DataDir, const QStringList& MoreArguments, ELog Log)
{
    setProcessChannelMode(Log == ELog::Shown ? ForwardedErrorChannel : SeparateChannels);
    start(ProgramPath(),
          QStringList{"--data", DataDir, "--port", "0", "--exit-with-stdin", "--no-starter-library"} + MoreArguments);
    while (!canReadLine() && waitForReadyRead(PatienceMs)) {
    }
    const QRegularExpression Announcement(R"(\Alistening on (https?://[\d.]+:\d+)/\n\z)");
    Origin = Announcement.match(readAll()).captured(1).toStdString();
}

ServiceProcess::~ServiceProcess()
{
    closeWriteChannel();
    WaitForExitCode();
}

QString ServiceProcess::ProgramPath()
{
    return Paths::BinaryDir() + "/velora-service";
}

int ServiceProcess::WaitForExitCode()
{
    waitForFinished(PatienceMs);
    return state() == NotRunning && exitStatus() == NormalExit ? exitCode() : -1;
}
