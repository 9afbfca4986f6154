#pragma once

#include <QString>

#include <memory>

class QProcess;

// The web service, run on a free loopback port for as long as this object lives. The service ends when its standard
// input closes, so it also ends after a crash of the application.
class LocalService {
public:
    // Returns when the service listens, or has failed to; stderr then says why.
    LocalService();
    ~LocalService();

    // Ends with "/". Empty when the service did not start.
    const QString& GetBaseUrl() const { return BaseUrl; }

private:
    QString ReadFirstLine();

    std::unique_ptr<QProcess> Process;
    QString BaseUrl;
};
