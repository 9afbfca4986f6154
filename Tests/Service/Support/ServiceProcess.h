#pragma once

#include <QProcess>

// The real velora-service as a child process, on a free port.
class ServiceProcess : public QProcess {
public:
    enum class ELog { Shown, Kept };

    // Returns once the service listens or has given up. A kept log is read with readAllStandardError.
    explicit ServiceProcess(const QString& DataDir, const QStringList& MoreArguments = {}, ELog Log = ELog::Shown);
    ~ServiceProcess() override;

    static QString ProgramPath();

    // Without a trailing "/". Empty when the service did not start.
    const std::string& GetOrigin() const { return Origin; }

    // -1 when it crashed.
    int WaitForExitCode();

private:
    std::string Origin;
};
