#include "Platform/Signing/UrlSigning.h"
#include "Service/Database/Database.h"
#include "Service/Http/HttpServer.h"
#include "Service/Http/RequestBody.h"
#include "Service/Http/Router.h"
#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Service/Support/ServiceClient.h"

#include <QTemporaryDir>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// What the service reads from the network: whole requests, sent byte for byte to a running service with its own
// records; an action and its body from a signed-in user; and bodies, JSON or multipart, given to the body reader.
namespace {

struct FRunningService {
    QTemporaryDir DataDir;
    std::unique_ptr<Database> Records;
    std::unique_ptr<Router> Routes;
    std::unique_ptr<HttpServer> Server;
    sockaddr_in Address{};
    ServiceClient SignedIn;
};

FRunningService* Service = nullptr;

// Sends the request and closes our half, then reads the whole reply, so that each input is one request.
void SendRaw(QByteArrayView Request)
{
    const int Socket = socket(AF_INET, SOCK_STREAM, 0);
    constexpr timeval Patience{5, 0};
    setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Patience, sizeof(Patience));
    setsockopt(Socket, SOL_SOCKET, SO_SNDTIMEO, &Patience, sizeof(Patience));
    if (connect(Socket, reinterpret_cast<const sockaddr*>(&Service->Address), sizeof(Service->Address)) == 0) {
        for (qsizetype Sent = 0; Sent < Request.size();) {
            const ssize_t Count = send(Socket, Request.data() + Sent, Request.size() - Sent, MSG_NOSIGNAL);
            if (Count <= 0)
                break;
            Sent += Count;
        }
        shutdown(Socket, SHUT_WR);
        std::array<char, 4096> Reply;
        while (recv(Socket, Reply.data(), Reply.size(), 0) > 0) {
        }
    }
    close(Socket);
}

void ParseBody(QByteArrayView Data)
{
    // The content type is the first line.
    const qsizetype LineEnd = Data.indexOf('\n');
    const QByteArrayView Type = LineEnd < 0 ? QByteArrayView() : Data.first(LineEnd);
    const QByteArrayView Body = LineEnd < 0 ? Data : Data.sliced(LineEnd + 1);
    (void)ParseRequestBody(std::string_view(Type.data(), Type.size()), std::string_view(Body.data(), Body.size()));
}

// The action's name is the first line, the JSON body the rest.
void CallAction(QByteArrayView Data)
{
    const qsizetype LineEnd = Data.indexOf('\n');
    const QByteArrayView Action = LineEnd < 0 ? Data : Data.first(LineEnd);
    const QByteArrayView Body = LineEnd < 0 ? QByteArrayView() : Data.sliced(LineEnd + 1);
    const FRawReply Reply =
        Service->SignedIn.Post("/Velora-" + Action.toByteArray().toStdString(), Body.toByteArray().toStdString());
    // An action that ended the sign-in is followed by a new one, so that the next input is signed in again.
    constexpr int SignedOut = 44444;
    if (Reply.Envelope().value("err_code", 0) == SignedOut)
        Service->SignedIn.SignIn("fuzz");
}

} // namespace

void FuzzSetUp()
{
    static FRunningService Running;
    Service = &Running;
    Running.Records = Database::Open(Running.DataDir.path());
    Running.Routes =
        std::make_unique<Router>(*Running.Records, FRouterSettings{Running.DataDir.path(), UrlSigning::GetKey(), true});
    Running.Server = HttpServer::Start({"127.0.0.1", 0, {}, {}}, *Running.Routes);
    if (!Running.Server)
        qFatal("The service does not start");
    Running.Address.sin_family = AF_INET;
    Running.Address.sin_port = htons(static_cast<std::uint16_t>(QUrl(Running.Server->GetBaseUrl()).port()));
    Running.Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Running.SignedIn.Origin = Running.Server->GetBaseUrl().chopped(1).toStdString();
    if (Running.SignedIn.SignIn("fuzz").value("err_code", -1) != 0)
        qFatal("The service refuses the sign-in");
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 3);
    if (Reader == 0)
        SendRaw(Rest);
    else if (Reader == 1)
        ParseBody(Rest);
    else
        CallAction(Rest);
}
