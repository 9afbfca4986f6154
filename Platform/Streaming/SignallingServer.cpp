#include "Platform/Streaming/SignallingServer.h"

#include <QProcess>
#include <QTimer>

SignallingServer::SignallingServer() : Process(std::make_unique<QProcess>()), Retry(std::make_unique<QTimer>())
{
    Retry->setSingleShot(true);
    QObject::connect(Retry.get(), &QTimer::timeout, [this] { Relaunch(); });
    QObject::connect(Process.get(), &QProcess::finished, [this] {
        DownSince = std::chrono::steady_clock::now();
        Retry->start(Settings.Interval);
    });
    QObject::connect(Process.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart)
            return;
        if (DownSince == std::chrono::steady_clock::time_point())
            DownSince = std::chrono::steady_clock::now();
        Retry->start(Settings.Interval);
    });
}

SignallingServer::~SignallingServer()
{
    Stop();
}

bool SignallingServer::Launch(const FLaunch& InSettings)
{
    Stop();
    Settings = InSettings;
    DownSince = {};
    Process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process->setStandardOutputFile(QProcess::nullDevice());
    Process->start(Settings.Program, Settings.Arguments);
    return Process->waitForStarted();
}

void SignallingServer::Relaunch()
{
    if (std::chrono::steady_clock::now() - DownSince > Settings.Timeout) {
        qWarning("The signalling server %s stays down", qUtf8Printable(Settings.Program));
        return;
    }
    Process->start(Settings.Program, Settings.Arguments);
}

void SignallingServer::Stop()
{
    Retry->stop();
    if (Process->state() == QProcess::NotRunning)
        return;
    // Its exit must not count as a fall.
    Process->blockSignals(true);
    Process->terminate();
    if (!Process->waitForFinished(1000))
        Process->kill();
    // A killed process ends as soon as the system gets to it; until then it may still hold its ports.
    Process->waitForFinished(30'000);
    Process->blockSignals(false);
}

bool SignallingServer::IsRunning() const
{
    return Process->state() != QProcess::NotRunning;
}
