#include "ModuleBase/Net/LocalService.h"

#include "Platform/Core/Paths.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QProcess>

namespace {

constexpr int StartTimeoutMs = 30'000;
constexpr int StopTimeoutMs = 3'000;
constexpr QStringView ReadyPrefix = u"listening on ";

} // namespace

LocalService::LocalService() : Process(std::make_unique<QProcess>())
{
    const QString Program = Paths::Combine(Paths::BinaryDir(), "velora-service");
    const QString DataFolder = Paths::Combine(Paths::ProjectDir(), "ServiceData");
    Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process->start(Program, {"--data", DataFolder, "--port", "0", "--exit-with-stdin"});

    if (const QString Line = ReadFirstLine(); Line.startsWith(ReadyPrefix))
        BaseUrl = Line.sliced(ReadyPrefix.size());
    else if (Process->error() == QProcess::FailedToStart)
        qWarning().noquote() << "Cannot start" << Program << '-' << Process->errorString();
    else
        qWarning().noquote() << Program << "did not begin to serve" << DataFolder;
}

LocalService::~LocalService()
{
    if (Process->state() == QProcess::NotRunning)
        return;
    Process->closeWriteChannel();
    // What the service has acknowledged is on the disk, so nothing is lost if it has to be killed.
    if (!Process->waitForFinished(StopTimeoutMs)) {
        Process->kill();
        Process->waitForFinished();
    }
}

QString LocalService::ReadFirstLine()
{
    const QDeadlineTimer Deadline(StartTimeoutMs);
    while (!Process->canReadLine())
        if (!Process->waitForReadyRead(static_cast<int>(Deadline.remainingTime())))
            return {};
    return QString::fromUtf8(Process->readLine()).trimmed();
}
