#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QProcess;
class QTimer;

// A signalling server in a process of its own. When it ends by itself it is launched again, every Interval, until
// it has been down for Timeout.
class SignallingServer {
public:
    struct FLaunch {
        QString Program;
        QStringList Arguments;
        std::chrono::milliseconds Timeout{std::chrono::seconds(30)};
        std::chrono::milliseconds Interval{std::chrono::seconds(2)};
    };

    SignallingServer();
    // Stops it.
    ~SignallingServer();

    bool Launch(const FLaunch& Settings);
    void Stop();
    bool IsRunning() const;

private:
    void Relaunch();

    FLaunch Settings;
    std::unique_ptr<QProcess> Process;
    std::unique_ptr<QTimer> Retry;
    std::chrono::steady_clock::time_point DownSince;
};
