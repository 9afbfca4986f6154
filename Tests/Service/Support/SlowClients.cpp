#include "Tests/Service/Support/SlowClients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace {

// The slow ones first.
const std::array<std::string, 5> Starts{
    "",
    "POST /Velora-heart HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ",
    "POST /Velora-heart HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n",
    "POST /Velora-heart HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: -1\r\n\r\n",
    "POST /Velora-heart HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 99999999999999999999999\r\n\r\n",
};

constexpr std::size_t SlowKinds = 3;

} // namespace

struct SlowClients::FConnection {
    int Socket = -1;
    SSL* Tls = nullptr;
};

SlowClients::SlowClients(std::string InOrigin, int Count, std::chrono::milliseconds Interval, bool bBadLengths)
    : Origin(std::move(InOrigin)), Interval(Interval), Kinds(bBadLengths ? Starts.size() : SlowKinds)
{
    if (Origin.starts_with("https:")) {
        Tls = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_mode(Tls, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    for (int Index = 0; Index < Count; ++Index)
        Connections.push_back(Open(Index));
    Worker = std::thread([this] { Trickle(); });
}

SlowClients::~SlowClients()
{
    bStop = true;
    Worker.join();
    for (FConnection& Connection : Connections)
        Close(Connection);
    SSL_CTX_free(Tls);
}

// Over TLS the handshake is finished, so that the slowness lies in the request.
SlowClients::FConnection SlowClients::Open(std::size_t Index) const
{
    FConnection Connection;
    Connection.Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{.sin_family = AF_INET, .sin_port = htons(std::stoi(Origin.substr(Origin.rfind(':') + 1)))};
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(Connection.Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
        return Connection;
    if (Tls) {
        Connection.Tls = SSL_new(Tls);
        SSL_set_fd(Connection.Tls, Connection.Socket);
        if (SSL_connect(Connection.Tls) != 1)
            return Connection;
    }
    fcntl(Connection.Socket, F_SETFL, fcntl(Connection.Socket, F_GETFL) | O_NONBLOCK);
    Send(Connection, Starts[Index % Kinds]);
    return Connection;
}

bool SlowClients::Send(FConnection& Connection, const std::string& Bytes)
{
    if (Bytes.empty())
        return true;
    if (!Connection.Tls)
        return send(Connection.Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
    const int Written = SSL_write(Connection.Tls, Bytes.data(), static_cast<int>(Bytes.size()));
    return Written > 0 || SSL_get_error(Connection.Tls, Written) == SSL_ERROR_WANT_WRITE;
}

void SlowClients::Close(FConnection& Connection)
{
    SSL_free(std::exchange(Connection.Tls, nullptr));
    close(std::exchange(Connection.Socket, -1));
}

void SlowClients::Trickle()
{
    while (!bStop) {
        for (std::size_t Index = 0; Index < Connections.size() && !bStop; ++Index) {
            if (Send(Connections[Index], "a"))
                continue;
            Close(Connections[Index]);
            Connections[Index] = Open(Index);
            ++Reopened;
        }
        std::this_thread::sleep_for(Interval);
    }
}
