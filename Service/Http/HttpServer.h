#pragma once

#include <QString>

#include <future>
#include <memory>

namespace httplib {
class Server;
}

class Router;

struct FListenSettings {
    bool IsLoopback() const;
    bool UsesTls() const { return !CertificateFile.isEmpty() || !KeyFile.isEmpty(); }

    QString Address;
    int Port = 0; // 0 for any free one
    QString CertificateFile;
    QString KeyFile;
};

// Serves on threads of its own for as long as it lives, and finishes the requests under way before it goes.
class HttpServer {
public:
    // Logs why when it gives nothing.
    static std::unique_ptr<HttpServer> Start(const FListenSettings& Settings, const Router& Routes);
    ~HttpServer();

    // Ends with "/".
    const QString& GetBaseUrl() const { return BaseUrl; }

private:
    HttpServer() = default;
    bool Bind(const FListenSettings& Settings);

    std::unique_ptr<httplib::Server> Server;
    std::future<bool> Listening;
    QString BaseUrl;
};
