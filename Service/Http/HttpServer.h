#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
struct Response;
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

// Serves on threads of its own from Start for as long as it lives, and finishes the requests under way before it
// goes. Four threads wait on the connections and hand a worker a request only once its head and body have all
// come, so a slow client holds no worker, and each request has a bounded time to arrive and its reply to leave.
class HttpServer {
public:
    // Listens, and logs why when it gives nothing.
    static std::unique_ptr<HttpServer> Bind(const FListenSettings& Settings);
    ~HttpServer();

    void Start(const Router& Routes);
    // Both at once, for a router that needs no address of the service.
    static std::unique_ptr<HttpServer> Start(const FListenSettings& Settings, const Router& Routes);

    // Where it listens, ending with "/".
    const QString& GetBaseUrl() const { return ListeningUrl; }

    // A reply of the whole file at Descriptor, which the server then owns: it follows the head straight from the
    // file, and only as fast as the client takes it.
    static void SendFile(httplib::Response& Response, int Descriptor, std::size_t Size, const char* MediaType);

    // Bounds, shown for the service's description.
    static constexpr std::size_t MostHeadBytes = 64 << 10;
    static constexpr int HeadSeconds = 10;

private:
    HttpServer() = default;
    struct FState;
    std::unique_ptr<FState> State;
    QString ListeningUrl;
};
