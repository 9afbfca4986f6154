#pragma once

#include "Platform/Net/Http.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

class HttpTransfer;

// Runs transfers side by side on one thread of its own, and reuses their connections. Certificates and host names are
// always verified; the setting "CertificateFile" names a PEM file with which a private server is trusted.
class HttpClient {
public:
    using Completion = std::function<void(FHttpResponse)>;

    // Further transfers wait their turn, and their time-out starts with it.
    explicit HttpClient(std::size_t InMaxRunning);
    // Abandons what is under way without waiting for any server. No completion runs afterwards.
    ~HttpClient();

    // OnDone runs exactly once, on the client's thread. False, and nothing runs, for an address that is not HTTP.
    bool Start(FHttpRequest Request, Completion OnDone);

private:
    struct FQueued {
        FHttpRequest Request;
        Completion OnDone;
    };
    struct FRunning {
        std::unique_ptr<HttpTransfer> Transfer;
        Completion OnDone;
    };

    void Run(const std::stop_token& Stop);
    std::optional<FQueued> TakeQueued();
    void BeginQueued();
    // Says whether any transfer had ended.
    bool FinishEnded();

    const std::size_t MaxRunning;
    const QString CertificateFile;
    void* Multi = nullptr;
    std::mutex QueueLock;
    std::deque<FQueued> Queue;
    // By libcurl's handle. Only the client's thread touches it.
    std::map<void*, FRunning> Running;
    std::jthread Thread;
};
