#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

// Clients that start requests and never finish them: some send nothing, some a head a byte at a time, some a body a
// byte at a time, some a length that cannot be. Each sends a byte in every interval until they are told to stop, and a
// connection that the service ends is opened again.
class SlowClients {
public:
    // Without bad lengths all of them stay until the service's time for a request runs out.
    SlowClients(std::string Origin, int Count, std::chrono::milliseconds Interval = std::chrono::milliseconds(200),
                bool bBadLengths = true);
    ~SlowClients();

    // Connections that the service has ended so far.
    int GetReopened() const { return Reopened; }

private:
    struct FConnection;
    FConnection Open(std::size_t Index) const;
    static bool Send(FConnection& Connection, const std::string& Bytes);
    static void Close(FConnection& Connection);
    void Trickle();

    const std::string Origin;
    const std::chrono::milliseconds Interval;
    const std::size_t Kinds;
    ssl_ctx_st* Tls = nullptr; // over https
    std::vector<FConnection> Connections;
    std::atomic<int> Reopened = 0;
    std::atomic<bool> bStop = false;
    std::thread Worker;
};
