#include "Service/Http/HttpServer.h"

#include "Service/Http/Router.h"

#include <httplib.h>

namespace {

constexpr int WorkerCount = 16;
constexpr std::chrono::seconds TransferTimeout(30);

void Configure(httplib::Server& Server, const Router& Routes)
{
    using httplib::Request;
    using httplib::Response;

    Server.new_task_queue = [] { return new httplib::ThreadPool(WorkerCount); };
    // An idle connection would occupy a worker, and delay the exit.
    Server.set_keep_alive_max_count(1);
    Server.set_tcp_nodelay(true);
    Server.set_read_timeout(TransferTimeout);
    Server.set_write_timeout(TransferTimeout);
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
    // Without the decoded path's line breaks in the pattern, such a request would have its body read unbounded.
    const std::string AnyPath = R"([\s\S]*)";
    Server.Get(AnyPath, [&Routes](const Request& In, Response& Out) { Routes.Get(In, Out); });
    Server.Post(AnyPath, [&Routes](const Request& In, Response& Out, const httplib::ContentReader& Reader) {
        Routes.Post(In, Out, Reader);
    });
}

} // namespace

bool FListenSettings::IsLoopback() const
{
    in_addr Version4{};
    if (inet_pton(AF_INET, qPrintable(Address), &Version4) == 1)
        return ntohl(Version4.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return Address == "::1" || Address == "localhost";
}

std::unique_ptr<HttpServer> HttpServer::Start(const FListenSettings& Settings, const Router& Routes)
{
    std::unique_ptr<HttpServer> Result(new HttpServer);
    if (Settings.UsesTls())
        Result->Server =
            std::make_unique<httplib::SSLServer>(qPrintable(Settings.CertificateFile), qPrintable(Settings.KeyFile));
    else
        Result->Server = std::make_unique<httplib::Server>();
    if (!Result->Server->is_valid()) {
        qWarning("Cannot use the certificate and its key");
        return nullptr;
    }

    Configure(*Result->Server, Routes);
    if (!Result->Bind(Settings)) {
        qWarning("Cannot listen on %s, port %d", qUtf8Printable(Settings.Address), Settings.Port);
        return nullptr;
    }
    Result->Listening = std::async(std::launch::async, &httplib::Server::listen_after_bind, Result->Server.get());
    return Result;
}

HttpServer::~HttpServer()
{
    if (!Listening.valid())
        return;
    // A stop is lost on a server whose thread has not got going yet.
    while (!Server->is_running() && Listening.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
    }
    Server->stop();
    Listening.wait();
}

bool HttpServer::Bind(const FListenSettings& Settings)
{
    // The library's own options would let a second service share the port unnoticed.
    socket_t Socket = INVALID_SOCKET;
    Server->set_socket_options([&Socket](socket_t Created) {
        const int On = 1;
        setsockopt(Created, SOL_SOCKET, SO_REUSEADDR, &On, sizeof(On));
        Socket = Created;
    });
    const std::string Address = Settings.Address.toStdString();
    const int Port = Settings.Port == 0 ? Server->bind_to_any_port(Address) : Settings.Port;
    const bool bBound = Settings.Port == 0 ? Port > 0 : Server->bind_to_port(Address, Port);
    Server->set_socket_options(nullptr);

    const QString Host = Settings.Address.contains(u':') ? u'[' + Settings.Address + u']' : Settings.Address;
    BaseUrl = QString("%1://%2:%3/").arg(Settings.UsesTls() ? "https" : "http", Host, QString::number(Port));
    // The library queues five connections, and each one beyond them would lose a second.
    return bBound && listen(Socket, SOMAXCONN) == 0;
}
