#include "Service/Http/HttpServer.h"

#include "Platform/Core/Json.h"
#include "Service/Http/RequestHead.h"
#include "Service/Http/Router.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Workers run only requests that have all come. Sign-ins take twelve of them at most; the rest stay for the others.
// Further sign-ins wait their turn in a queue of their own, holding no worker, for a while before they are refused.
constexpr int WorkerCount = 32;
constexpr int MostSigningIn = 12;
constexpr auto SignInPatience = 60s;
// Threads that wait on connections, so that the TLS handshakes of many arrivals at once are shared out.
constexpr int LoopCount = 4;
constexpr std::size_t MostConnections = 20'000;
// Descriptors kept for the records, the files being sent and the remote-viewing ports.
constexpr rlim_t SpareDescriptors = 512;
// Of all the bodies that are coming in or waiting for a worker.
constexpr std::size_t MostBufferedBytes = std::size_t(1) << 30;
// A body has this long and as long again as it takes at the slowest rate; so has a reply.
constexpr auto BodyTime = 30s;
constexpr auto ReplyTime = 30s;
constexpr std::size_t SlowestBytesPerSecond = 32 << 10;
// What the client still sends after its reply is dropped for this long, so that it sees the reply.
constexpr auto LingerTime = 2s;
constexpr std::size_t LingerBytes = 1 << 20;
constexpr auto StopTime = 5s;
constexpr auto SweepInterval = 250ms;
constexpr std::size_t ReadBytes = 64 << 10;
constexpr std::size_t FileChunkBytes = 256 << 10;
constexpr std::uint64_t ListenerId = 0;
constexpr std::uint64_t WakeId = 1;

constexpr int StatusOk = 200;
constexpr int StatusBadRequest = 400;
constexpr int StatusLengthRequired = 411;
constexpr int StatusHeadTooLarge = 431;
constexpr int StatusUnavailable = 503;

struct FFileBody {
    int Descriptor = -1;
    std::size_t Size = 0;
};

// The file of the reply that this thread's worker is making.
thread_local FFileBody* PendingFile = nullptr;

Clock::duration AtSlowestRate(std::size_t Bytes)
{
    return std::chrono::seconds(Bytes / SlowestBytesPerSecond);
}

enum class EPhase { Handshake, Head, Body, Working, Reply, Linger };

struct FConnection {
    int Socket = -1;
    SSL* Tls = nullptr;
    std::string Peer;
    EPhase Phase = EPhase::Head;
    Clock::time_point Arrived;
    Clock::time_point Deadline;
    std::string In;           // the head as it is passed on, and then what has come of the body
    std::size_t InWanted = 0; // the size of In once the body has come
    std::size_t Dropped = 0;  // of the body, past what a worker is given
    std::size_t Reserved = 0; // of the budget of buffered bytes
    std::string Out;
    std::size_t Sent = 0;
    FFileBody File;
    std::size_t FileSent = 0;
    bool bSignIn = false;
    bool bTlsWantsWrite = false; // a read waits for the socket to take bytes
    bool bTlsWantsRead = false;  // a write waits for bytes
    std::uint32_t Interest = EPOLLIN;
};

class ConnectionLoop;

struct FJob {
    ConnectionLoop* Loop = nullptr;
    std::uint64_t Id = 0;
    std::string Request;
    std::string Peer;
    std::uint64_t Order = 0; // of arrival, over both queues
    Clock::time_point Queued;
};

struct FResult {
    std::uint64_t Id = 0;
    std::string Reply;
    FFileBody File;
};

// A request that has all come, and the reply that a worker writes.
class MemoryStream final : public httplib::Stream {
public:
    MemoryStream(const std::string& Request, std::string& Reply, const std::string& Peer)
        : Request(Request), Reply(Reply), Peer(Peer)
    {
    }

    bool is_readable() const override { return Read < Request.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* Bytes, std::size_t Size) override
    {
        Size = std::min(Size, Request.size() - Read);
        std::copy_n(Request.data() + Read, Size, Bytes);
        Read += Size;
        return static_cast<ssize_t>(Size);
    }
    ssize_t write(const char* Bytes, std::size_t Size) override
    {
        Reply.append(Bytes, Size);
        return static_cast<ssize_t>(Size);
    }
    void get_remote_ip_and_port(std::string& Ip, int& Port) const override
    {
        Ip = Peer;
        Port = 0;
    }
    void get_local_ip_and_port(std::string& Ip, int& Port) const override
    {
        Ip.clear();
        Port = 0;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

private:
    const std::string& Request;
    std::string& Reply;
    const std::string& Peer;
    std::size_t Read = 0;
};

// Routes one request that has all come; the library's own listener is not used.
class RequestProcessor final : public httplib::Server {
public:
    void Process(httplib::Stream& Stream)
    {
        bool bClosed = false;
        process_request(Stream, true, bClosed, [](httplib::Request&) {});
    }
};

void Configure(httplib::Server& Server, const Router& Routes)
{
    using httplib::Request;
    using httplib::Response;

    Server.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
    // The request is the library's own variable, which only this signature makes const.
    Server.set_pre_routing_handler([](const Request& In, Response& Out) {
        Router::Prepare(const_cast<Request&>(In));
        if (In.method == "GET" || In.method == "POST")
            return httplib::Server::HandlerResponse::Unhandled;
        constexpr int MethodNotAllowed = 405;
        Out.status = MethodNotAllowed;
        return httplib::Server::HandlerResponse::Handled;
    });
    Server.set_error_handler(
        httplib::Server::Handler([](const Request&, Response& Out) { Router::ExplainError(Out); }));
    // Without the decoded path's line breaks in the pattern, such a request would not be routed.
    const std::string AnyPath = R"([\s\S]*)";
    Server.Get(AnyPath, [&Routes](const Request& In, Response& Out) { Routes.Get(In, Out); });
    Server.Post(AnyPath, [&Routes](const Request& In, Response& Out, const httplib::ContentReader& Reader) {
        Routes.Post(In, Out, Reader);
    });
}

// An answer that the service gives before any worker sees the request.
std::string PlainReply(int Status, const char* Reason, const char* Message)
{
    const std::string Body = Json{{"err_code", Status}, {"err_msg", Message}}.dump();
    return "HTTP/1.1 " + std::to_string(Status) + ' ' + Reason +
           "\r\nContent-Type: application/json\r\nX-Content-Type-Options: nosniff\r\nConnection: close\r\n"
           "Content-Length: " +
           std::to_string(Body.size()) + "\r\n\r\n" + Body;
}

std::string AddressText(const sockaddr_storage& Address)
{
    std::array<char, INET6_ADDRSTRLEN> Text{};
    if (Address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(Address).sin_addr, Text.data(), Text.size());
    else if (Address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(Address).sin6_addr, Text.data(), Text.size());
    std::string Result = Text.data();
    if (Result.starts_with("::ffff:") && Result.find('.') != std::string::npos)
        Result.erase(0, 7);
    return Result;
}

// Lets the service hold as many connections as the system allows this process.
std::size_t RaiseConnectionLimit()
{
    rlimit Limit{};
    getrlimit(RLIMIT_NOFILE, &Limit);
    Limit.rlim_cur =
        Limit.rlim_max == RLIM_INFINITY ? std::max<rlim_t>(Limit.rlim_cur, MostConnections * 2) : Limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &Limit);
    getrlimit(RLIMIT_NOFILE, &Limit);
    return Limit.rlim_cur > SpareDescriptors * 2
               ? std::min<std::size_t>(MostConnections, Limit.rlim_cur - SpareDescriptors)
               : Limit.rlim_cur / 2;
}

int Listen(const std::string& Address, int Port)
{
    addrinfo Hints{};
    Hints.ai_family = AF_UNSPEC;
    Hints.ai_socktype = SOCK_STREAM;
    Hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* Found = nullptr;
    if (getaddrinfo(Address.c_str(), std::to_string(Port).c_str(), &Hints, &Found) != 0)
        return -1;
    int Socket = -1;
    for (const addrinfo* Entry = Found; Entry && Socket < 0; Entry = Entry->ai_next) {
        Socket = socket(Entry->ai_family, Entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, Entry->ai_protocol);
        // Not the port-sharing option, which would let a second service share the port unnoticed.
        const int On = 1;
        if (Socket >= 0 && (setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On)) != 0 ||
                            bind(Socket, Entry->ai_addr, Entry->ai_addrlen) != 0 || listen(Socket, SOMAXCONN) != 0)) {
            close(Socket);
            Socket = -1;
        }
    }
    freeaddrinfo(Found);
    return Socket;
}

int BoundPort(int Socket)
{
    sockaddr_storage Address{};
    socklen_t Length = sizeof(Address);
    getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
    return ntohs(Address.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(Address).sin6_port
                                               : reinterpret_cast<const sockaddr_in&>(Address).sin_port);
}

SSL_CTX* MakeTlsContext(const FListenSettings& Settings)
{
    SSL_CTX* Context = SSL_CTX_new(TLS_server_method());
    if (!Context)
        return nullptr;
    SSL_CTX_set_min_proto_version(Context, TLS1_2_VERSION);
    SSL_CTX_set_options(Context, SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_mode(Context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Every request is a connection of its own, so its key exchange is much of what a request costs: only the two
    // cheap ones, whatever the machine's defaults prefer, so that a flood of connections costs the service little.
    // Every client has one of them.
    if (SSL_CTX_set1_groups_list(Context, "X25519:P-256") != 1) {
        SSL_CTX_free(Context);
        return nullptr;
    }
    if (SSL_CTX_use_certificate_chain_file(Context, qPrintable(Settings.CertificateFile)) != 1 ||
        SSL_CTX_use_PrivateKey_file(Context, qPrintable(Settings.KeyFile), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(Context) != 1) {
        SSL_CTX_free(Context);
        return nullptr;
    }
    return Context;
}

// What the loops and the workers share.
struct FShared {
    int Listener = -1;
    SSL_CTX* Tls = nullptr;
    std::size_t ConnectionLimit = 0; // of each loop
    const Router* Routes = nullptr;
    RequestProcessor Processor;
    std::atomic<bool> bStopping = false;
    std::atomic<std::size_t> Buffered = 0;

    std::mutex Lock;
    std::condition_variable JobReady;
    std::deque<FJob> Jobs;
    std::deque<FJob> SignIns;
    int SigningIn = 0;
    std::uint64_t Arrivals = 0;
    bool bWorkersStop = false;

    bool CanTakeSignIn() const { return !SignIns.empty() && SigningIn < MostSigningIn; }
    bool HasWork() const { return !Jobs.empty() || CanTakeSignIn(); }
    // The one that came first of those that a worker may take now.
    FJob TakeJob(bool& bSignIn)
    {
        bSignIn = CanTakeSignIn() && (Jobs.empty() || SignIns.front().Order < Jobs.front().Order);
        std::deque<FJob>& Queue = bSignIn ? SignIns : Jobs;
        FJob Job = std::move(Queue.front());
        Queue.pop_front();
        return Job;
    }
};

// One of the threads that wait on connections, each on those that it accepted.
class ConnectionLoop {
public:
    explicit ConnectionLoop(FShared& Shared) : Shared(Shared) {}

    ~ConnectionLoop()
    {
        for (auto& [Id, Connection] : Connections)
            Release(Connection);
        for (const int Descriptor : {Poll, Wake})
            if (Descriptor >= 0)
                close(Descriptor);
    }

    // The listener wakes one loop for each connection.
    bool Open()
    {
        Poll = epoll_create1(EPOLL_CLOEXEC);
        Wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event ListenerEvent{.events = EPOLLIN | EPOLLEXCLUSIVE, .data = {.u64 = ListenerId}};
        epoll_event WakeEvent{.events = EPOLLIN, .data = {.u64 = WakeId}};
        return Poll >= 0 && Wake >= 0 && epoll_ctl(Poll, EPOLL_CTL_ADD, Shared.Listener, &ListenerEvent) == 0 &&
               epoll_ctl(Poll, EPOLL_CTL_ADD, Wake, &WakeEvent) == 0;
    }

    void Start()
    {
        Thread = std::thread([this] { Run(); });
    }

    void WakeUp() const
    {
        const std::uint64_t One = 1;
        [[maybe_unused]] const ssize_t Ignored = write(Wake, &One, sizeof(One));
    }

    void Join()
    {
        if (Thread.joinable())
            Thread.join();
    }

    // From a worker.
    void Post(FResult Result)
    {
        {
            const std::lock_guard Held(ResultsLock);
            Results.push_back(std::move(Result));
        }
        WakeUp();
    }

private:
    void Run()
    {
        std::array<epoll_event, 256> Events{};
        Clock::time_point NextSweep = Clock::now() + SweepInterval;
        std::optional<Clock::time_point> StopBy;
        while (!StopBy || (!Connections.empty() && Clock::now() < *StopBy)) {
            const int Count = epoll_wait(Poll, Events.data(), Events.size(), SweepInterval / 1ms);
            for (int Index = 0; Index < Count; ++Index) {
                const std::uint64_t Id = Events[Index].data.u64;
                if (Id == ListenerId)
                    Accept();
                else if (Id == WakeId)
                    TakeResults();
                else
                    Serve(Id, Events[Index].events);
            }
            if (Clock::now() >= NextSweep) {
                Sweep();
                NextSweep = Clock::now() + SweepInterval;
            }
            if (!StopBy && Shared.bStopping) {
                StopBy = Clock::now() + StopTime;
                StopAccepting();
            }
        }
    }

    void Accept()
    {
        while (true) {
            sockaddr_storage Address{};
            socklen_t Length = sizeof(Address);
            const int Socket =
                accept4(Shared.Listener, reinterpret_cast<sockaddr*>(&Address), &Length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (Socket < 0) {
                // Out of descriptors the listener would stay readable for ever.
                if ((errno == EMFILE || errno == ENFILE) && EvictOldestArrival())
                    continue;
                return;
            }
            if (Connections.size() >= Shared.ConnectionLimit && !EvictOldestArrival()) {
                close(Socket);
                continue;
            }
            const int On = 1;
            setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
            const std::uint64_t Id = NextId++;
            FConnection& Connection = Connections[Id];
            Connection.Socket = Socket;
            Connection.Peer = AddressText(Address);
            Connection.Arrived = Clock::now();
            Connection.Deadline = Connection.Arrived + std::chrono::seconds(HttpServer::HeadSeconds);
            if (Shared.Tls) {
                Connection.Tls = SSL_new(Shared.Tls);
                SSL_set_fd(Connection.Tls, Socket);
                SSL_set_accept_state(Connection.Tls);
                Connection.Phase = EPhase::Handshake;
            }
            epoll_event Event{.events = Connection.Interest, .data = {.u64 = Id}};
            epoll_ctl(Poll, EPOLL_CTL_ADD, Socket, &Event);
        }
    }

    // When every place is taken, the connection that has been sending its request longest gives way.
    bool EvictOldestArrival()
    {
        auto Oldest = Connections.end();
        for (auto Entry = Connections.begin(); Entry != Connections.end(); ++Entry) {
            const EPhase Phase = Entry->second.Phase;
            const bool bArriving = Phase == EPhase::Handshake || Phase == EPhase::Head || Phase == EPhase::Body;
            if (bArriving && (Oldest == Connections.end() || Entry->second.Arrived < Oldest->second.Arrived))
                Oldest = Entry;
        }
        if (Oldest == Connections.end())
            return false;
        Close(Oldest);
        return true;
    }

    void Serve(std::uint64_t Id, std::uint32_t Events)
    {
        const auto Found = Connections.find(Id);
        if (Found == Connections.end())
            return;
        FConnection& Connection = Found->second;
        bool bKeep = (Events & EPOLLERR) == 0;
        if (bKeep) {
            switch (Connection.Phase) {
            case EPhase::Handshake:
                // What came with the end of the handshake may be all of the request.
                bKeep = Handshake(Connection) && (Connection.Phase == EPhase::Handshake || Arrive(Id, Connection));
                break;
            case EPhase::Head:
            case EPhase::Body:
                bKeep = Flush(Connection) && Arrive(Id, Connection);
                break;
            case EPhase::Working:
                break;
            case EPhase::Reply:
            case EPhase::Linger:
                bKeep = Drop(Connection) && Reply(Connection);
                break;
            }
        }
        if (bKeep)
            Watch(Id, Connection);
        else
            Close(Found);
    }

    bool Handshake(FConnection& Connection)
    {
        ERR_clear_error();
        const int Result = SSL_do_handshake(Connection.Tls);
        Connection.bTlsWantsWrite = false;
        if (Result == 1) {
            Connection.Phase = EPhase::Head;
            return true;
        }
        const int Error = SSL_get_error(Connection.Tls, Result);
        Connection.bTlsWantsWrite = Error == SSL_ERROR_WANT_WRITE;
        return Error == SSL_ERROR_WANT_READ || Error == SSL_ERROR_WANT_WRITE;
    }

    // Bytes read, 0 when none are there yet, -1 when the connection has ended or failed.
    static ssize_t Receive(FConnection& Connection, char* Bytes, std::size_t Size)
    {
        if (!Connection.Tls) {
            const ssize_t Read = recv(Connection.Socket, Bytes, Size, 0);
            if (Read > 0)
                return Read;
            return Read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
        }
        ERR_clear_error();
        Connection.bTlsWantsWrite = false;
        const int Read = SSL_read(Connection.Tls, Bytes, static_cast<int>(std::min<std::size_t>(Size, INT_MAX)));
        if (Read > 0)
            return Read;
        const int Error = SSL_get_error(Connection.Tls, Read);
        Connection.bTlsWantsWrite = Error == SSL_ERROR_WANT_WRITE;
        return Error == SSL_ERROR_WANT_READ || Error == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }

    // Bytes written, 0 when the socket takes none yet, -1 when the connection has ended or failed.
    static ssize_t Transmit(FConnection& Connection, const char* Bytes, std::size_t Size)
    {
        if (!Connection.Tls) {
            const ssize_t Written = send(Connection.Socket, Bytes, Size, MSG_NOSIGNAL);
            if (Written >= 0)
                return Written;
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
        }
        ERR_clear_error();
        Connection.bTlsWantsRead = false;
        const int Written = SSL_write(Connection.Tls, Bytes, static_cast<int>(std::min<std::size_t>(Size, INT_MAX)));
        if (Written > 0)
            return Written;
        const int Error = SSL_get_error(Connection.Tls, Written);
        Connection.bTlsWantsRead = Error == SSL_ERROR_WANT_READ;
        return Error == SSL_ERROR_WANT_READ || Error == SSL_ERROR_WANT_WRITE ? 0 : -1;
    }

    // Sends what is waiting in Out; false when the connection has failed.
    static bool Flush(FConnection& Connection)
    {
        while (Connection.Sent < Connection.Out.size()) {
            const ssize_t Written =
                Transmit(Connection, Connection.Out.data() + Connection.Sent, Connection.Out.size() - Connection.Sent);
            if (Written <= 0)
                return Written == 0;
            Connection.Sent += Written;
        }
        return true;
    }

    // Reads the head, then the body; a worker gets the request once it is whole.
    bool Arrive(std::uint64_t Id, FConnection& Connection)
    {
        while (Connection.Phase == EPhase::Head || Connection.Phase == EPhase::Body) {
            const ssize_t Read = Receive(Connection, Buffer.data(), Buffer.size());
            if (Read <= 0)
                return Read == 0;
            const std::string_view Bytes(Buffer.data(), Read);
            if (Connection.Phase == EPhase::Head)
                ReadHead(Connection, Bytes);
            else
                ReadBody(Connection, Bytes);
            if (Connection.Phase == EPhase::Body && Connection.In.size() == Connection.InWanted)
                Dispatch(Id, Connection);
        }
        return true;
    }

    void ReadHead(FConnection& Connection, std::string_view Bytes)
    {
        // Only the new bytes are searched, so that a head sent byte by byte costs no more than another.
        const std::size_t SearchFrom = Connection.In.size() - std::min<std::size_t>(Connection.In.size(), 3);
        Connection.In.append(Bytes);
        const std::size_t HeadEnd = RequestHead::FindEnd(Connection.In, SearchFrom);
        if (HeadEnd == 0 || HeadEnd > HttpServer::MostHeadBytes) {
            if (Connection.In.size() > HttpServer::MostHeadBytes)
                Refuse(Connection, StatusHeadTooLarge, "Request Header Fields Too Large", "请求头过大");
            return;
        }
        FHeadResult Parsed = RequestHead::Parse(std::string_view(Connection.In).substr(0, HeadEnd));
        if (!Parsed.Head) {
            if (Parsed.Error == EHeadError::LengthRequired)
                return Refuse(Connection, StatusLengthRequired, "Length Required", "请求须给出长度");
            return Refuse(Connection, StatusBadRequest, "Bad Request", "请求格式错误");
        }
        Connection.bSignIn = Router::IsSignIn(Parsed.Head->Method, Parsed.Head->Target);

        // A body past its limit is given to the worker one byte beyond it, so that it is refused as too large.
        const std::size_t Limit = Shared.Routes->MostBodyBytes(Parsed.Head->Method, Parsed.Head->Target);
        const std::size_t Kept = std::min(Parsed.Head->BodyBytes, Limit + 1);
        if (Parsed.Head->BodyBytes > Limit)
            Connection.Dropped = std::min(Parsed.Head->BodyBytes, Router::DrainLimit(Limit)) - Kept;
        const std::size_t Needed = Parsed.Head->Text.size() + Kept;
        if (Shared.Buffered.fetch_add(Needed) + Needed > MostBufferedBytes) {
            Shared.Buffered -= Needed;
            return Refuse(Connection, StatusUnavailable, "Service Unavailable", "服务繁忙，请稍后再试");
        }
        Connection.Reserved = Needed;

        const std::string Early = Connection.In.substr(HeadEnd);
        Connection.In = std::move(Parsed.Head->Text);
        Connection.InWanted = Needed;
        Connection.Phase = EPhase::Body;
        Connection.Deadline = Clock::now() + BodyTime + AtSlowestRate(Kept);
        if (Parsed.Head->bExpectsContinue && Kept > Early.size())
            Connection.Out = "HTTP/1.1 100 Continue\r\n\r\n";
        ReadBody(Connection, Early);
    }

    static void ReadBody(FConnection& Connection, std::string_view Bytes)
    {
        const std::size_t Taken = std::min(Bytes.size(), Connection.InWanted - Connection.In.size());
        Connection.In.append(Bytes.substr(0, Taken));
        Connection.Dropped -= std::min(Connection.Dropped, Bytes.size() - Taken);
    }

    void Dispatch(std::uint64_t Id, FConnection& Connection)
    {
        Connection.Phase = EPhase::Working;
        Connection.Deadline = Clock::time_point::max();
        Connection.Out.clear();
        Connection.Sent = 0;
        epoll_ctl(Poll, EPOLL_CTL_DEL, Connection.Socket, nullptr);
        Connection.Interest = 0;
        {
            const std::lock_guard Held(Shared.Lock);
            (Connection.bSignIn ? Shared.SignIns : Shared.Jobs)
                .push_back(
                    {this, Id, std::exchange(Connection.In, {}), Connection.Peer, Shared.Arrivals++, Clock::now()});
        }
        Shared.JobReady.notify_one();
    }

    void Refuse(FConnection& Connection, int Status, const char* Reason, const char* Message)
    {
        Connection.Out = PlainReply(Status, Reason, Message);
        Connection.Sent = 0;
        Connection.In.clear();
        Connection.Dropped = LingerBytes;
        StartReply(Connection);
    }

    void StartReply(FConnection& Connection)
    {
        Connection.Phase = EPhase::Reply;
        Connection.Deadline = Clock::now() + ReplyTime + AtSlowestRate(Connection.Out.size() + Connection.File.Size);
    }

    void TakeResults()
    {
        std::uint64_t Count = 0;
        [[maybe_unused]] const ssize_t Ignored = read(Wake, &Count, sizeof(Count));
        std::vector<FResult> Taken;
        {
            const std::lock_guard Held(ResultsLock);
            Taken.swap(Results);
        }
        for (FResult& Result : Taken) {
            const auto Found = Connections.find(Result.Id);
            if (Found == Connections.end()) {
                if (Result.File.Descriptor >= 0)
                    close(Result.File.Descriptor);
                continue;
            }
            FConnection& Connection = Found->second;
            Shared.Buffered -= std::exchange(Connection.Reserved, 0);
            Connection.Out = std::move(Result.Reply);
            Connection.File = Result.File;
            StartReply(Connection);
            Connection.Interest = EPOLLOUT;
            epoll_event Event{.events = Connection.Interest, .data = {.u64 = Result.Id}};
            epoll_ctl(Poll, EPOLL_CTL_ADD, Connection.Socket, &Event);
            Serve(Result.Id, 0);
        }
    }

    // Reads and drops what the client sends past the body that counts.
    bool Drop(FConnection& Connection)
    {
        while (Connection.Dropped > 0) {
            const ssize_t Read = Receive(Connection, Buffer.data(), std::min(Buffer.size(), Connection.Dropped));
            if (Read <= 0)
                return Read == 0;
            Connection.Dropped -= Read;
        }
        return Connection.Phase != EPhase::Linger;
    }

    // Sends the reply and then its file; false once all is sent and nothing is left to drop, or on failure.
    bool Reply(FConnection& Connection)
    {
        if (Connection.Phase == EPhase::Linger)
            return true;
        while (true) {
            if (!Flush(Connection))
                return false;
            if (Connection.Sent < Connection.Out.size())
                return true;
            if (Connection.File.Descriptor < 0 || Connection.FileSent >= Connection.File.Size)
                break;
            Connection.Out.resize(std::min(FileChunkBytes, Connection.File.Size - Connection.FileSent));
            const ssize_t Read = pread(Connection.File.Descriptor, Connection.Out.data(), Connection.Out.size(),
                                       static_cast<off_t>(Connection.FileSent));
            // A file that has shrunk cannot keep the promised length.
            if (Read <= 0)
                return false;
            Connection.Out.resize(Read);
            Connection.Sent = 0;
            Connection.FileSent += Read;
        }
        if (Connection.Dropped == 0)
            return false;
        Connection.Phase = EPhase::Linger;
        Connection.Deadline = Clock::now() + LingerTime;
        if (Connection.Tls)
            SSL_shutdown(Connection.Tls);
        shutdown(Connection.Socket, SHUT_WR);
        return true;
    }

    void Watch(std::uint64_t Id, FConnection& Connection)
    {
        std::uint32_t Wanted = 0;
        switch (Connection.Phase) {
        case EPhase::Handshake:
            Wanted = Connection.bTlsWantsWrite ? EPOLLOUT : EPOLLIN;
            break;
        case EPhase::Head:
        case EPhase::Body:
            Wanted = EPOLLIN | (Connection.Sent < Connection.Out.size() || Connection.bTlsWantsWrite ? EPOLLOUT : 0);
            break;
        case EPhase::Working:
            return;
        case EPhase::Reply:
            Wanted = EPOLLOUT | (Connection.Dropped > 0 || Connection.bTlsWantsRead ? EPOLLIN : 0);
            break;
        case EPhase::Linger:
            Wanted = EPOLLIN;
            break;
        }
        if (Wanted == Connection.Interest)
            return;
        Connection.Interest = Wanted;
        epoll_event Event{.events = Wanted, .data = {.u64 = Id}};
        epoll_ctl(Poll, EPOLL_CTL_MOD, Connection.Socket, &Event);
    }

    void Sweep()
    {
        const Clock::time_point Now = Clock::now();
        for (auto Entry = Connections.begin(); Entry != Connections.end();)
            Entry = Entry->second.Deadline < Now ? Close(Entry) : std::next(Entry);
    }

    void StopAccepting()
    {
        epoll_ctl(Poll, EPOLL_CTL_DEL, Shared.Listener, nullptr);
        for (auto Entry = Connections.begin(); Entry != Connections.end();) {
            const EPhase Phase = Entry->second.Phase;
            const bool bArriving = Phase == EPhase::Handshake || Phase == EPhase::Head || Phase == EPhase::Body;
            Entry = bArriving ? Close(Entry) : std::next(Entry);
        }
    }

    std::unordered_map<std::uint64_t, FConnection>::iterator
    Close(std::unordered_map<std::uint64_t, FConnection>::iterator Entry)
    {
        Release(Entry->second);
        return Connections.erase(Entry);
    }

    void Release(FConnection& Connection)
    {
        Shared.Buffered -= std::exchange(Connection.Reserved, 0);
        SSL_free(std::exchange(Connection.Tls, nullptr));
        if (Connection.File.Descriptor >= 0)
            close(std::exchange(Connection.File.Descriptor, -1));
        // Closing also ends the watch.
        close(Connection.Socket);
    }

    FShared& Shared;
    int Poll = -1;
    int Wake = -1;
    std::thread Thread;
    std::mutex ResultsLock;
    std::vector<FResult> Results;
    std::unordered_map<std::uint64_t, FConnection> Connections;
    std::uint64_t NextId = WakeId + 1;
    std::array<char, ReadBytes> Buffer{};
};

} // namespace

struct HttpServer::FState {
    ~FState()
    {
        Loops.clear();
        if (Shared.Listener >= 0)
            close(Shared.Listener);
        SSL_CTX_free(Shared.Tls);
    }

    void Work()
    {
        while (true) {
            FJob Job;
            bool bSignIn = false;
            bool bTooLate = false;
            {
                std::unique_lock Held(Shared.Lock);
                Shared.JobReady.wait(Held, [this] { return Shared.HasWork() || Shared.bWorkersStop; });
                if (!Shared.HasWork())
                    return;
                Job = Shared.TakeJob(bSignIn);
                bTooLate = bSignIn && Clock::now() - Job.Queued > SignInPatience;
                bSignIn = bSignIn && !bTooLate;
                Shared.SigningIn += bSignIn ? 1 : 0;
            }
            FResult Result{.Id = Job.Id};
            if (bTooLate) {
                Result.Reply = PlainReply(StatusUnavailable, "Service Unavailable", "登录的人太多，请稍后再试");
                Job.Loop->Post(std::move(Result));
                continue;
            }
            MemoryStream Stream(Job.Request, Result.Reply, Job.Peer);
            PendingFile = &Result.File;
            Shared.Processor.Process(Stream);
            PendingFile = nullptr;
            Job.Loop->Post(std::move(Result));
            if (bSignIn) {
                {
                    const std::lock_guard Held(Shared.Lock);
                    --Shared.SigningIn;
                }
                Shared.JobReady.notify_one();
            }
        }
    }

    FShared Shared;
    std::vector<std::unique_ptr<ConnectionLoop>> Loops;
    std::vector<std::thread> Workers;
};

bool FListenSettings::IsLoopback() const
{
    in_addr Version4{};
    if (inet_pton(AF_INET, qPrintable(Address), &Version4) == 1)
        return ntohl(Version4.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return Address == "::1" || Address == "localhost";
}

std::unique_ptr<HttpServer> HttpServer::Bind(const FListenSettings& Settings)
{
    std::unique_ptr<HttpServer> Result(new HttpServer);
    Result->State = std::make_unique<FState>();
    FShared& Shared = Result->State->Shared;
    if (Settings.UsesTls() && !(Shared.Tls = MakeTlsContext(Settings))) {
        qWarning("Cannot use the certificate and its key");
        return nullptr;
    }
    Shared.ConnectionLimit = RaiseConnectionLimit() / LoopCount;
    Shared.Listener = Listen(Settings.Address.toStdString(), Settings.Port);
    if (Shared.Listener < 0) {
        qWarning("Cannot listen on %s, port %d", qUtf8Printable(Settings.Address), Settings.Port);
        return nullptr;
    }
    for (int Index = 0; Index < LoopCount; ++Index) {
        Result->State->Loops.push_back(std::make_unique<ConnectionLoop>(Shared));
        if (!Result->State->Loops.back()->Open()) {
            qWarning("Cannot wait for connections");
            return nullptr;
        }
    }

    const QString Host = Settings.Address.contains(u':') ? u'[' + Settings.Address + u']' : Settings.Address;
    Result->ListeningUrl =
        QString("%1://%2:%3/")
            .arg(Settings.UsesTls() ? "https" : "http", Host, QString::number(BoundPort(Shared.Listener)));
    return Result;
}

void HttpServer::Start(const Router& Routes)
{
    State->Shared.Routes = &Routes;
    Configure(State->Shared.Processor, Routes);
    for (int Index = 0; Index < WorkerCount; ++Index)
        State->Workers.emplace_back([this] { State->Work(); });
    for (const std::unique_ptr<ConnectionLoop>& Loop : State->Loops)
        Loop->Start();
}

std::unique_ptr<HttpServer> HttpServer::Start(const FListenSettings& Settings, const Router& Routes)
{
    std::unique_ptr<HttpServer> Server = Bind(Settings);
    if (Server)
        Server->Start(Routes);
    return Server;
}

HttpServer::~HttpServer()
{
    State->Shared.bStopping = true;
    for (const std::unique_ptr<ConnectionLoop>& Loop : State->Loops)
        Loop->WakeUp();
    for (const std::unique_ptr<ConnectionLoop>& Loop : State->Loops)
        Loop->Join();
    {
        const std::lock_guard Held(State->Shared.Lock);
        State->Shared.bWorkersStop = true;
    }
    State->Shared.JobReady.notify_all();
    for (std::thread& Worker : State->Workers)
        Worker.join();
}

void HttpServer::SendFile(httplib::Response& Response, int Descriptor, std::size_t Size, const char* MediaType)
{
    Response.status = StatusOk;
    Response.set_header("Content-Type", MediaType);
    Response.set_header("Content-Length", std::to_string(Size));
    if (PendingFile && Size > 0) {
        if (PendingFile->Descriptor >= 0)
            close(PendingFile->Descriptor);
        *PendingFile = {Descriptor, Size};
        return;
    }
    close(Descriptor);
}
