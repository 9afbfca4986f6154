#include "Tests/Service/Support/ServiceFixture.h"
#include "Tests/Service/Support/SlowClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int PatienceSeconds = 120;

// A connection of our own to the service at that origin, or -1.
int Connect(const std::string& Origin)
{
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{.sin_family = AF_INET, .sin_port = htons(std::stoi(Origin.substr(Origin.rfind(':') + 1)))};
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval Patience{.tv_sec = PatienceSeconds};
    setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Patience, sizeof(Patience));
    if (connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0)
        return Socket;
    close(Socket);
    return -1;
}

void SendAll(int Socket, std::string_view Bytes)
{
    while (!Bytes.empty()) {
        const ssize_t Sent = send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL);
        if (Sent <= 0)
            return;
        Bytes.remove_prefix(Sent);
    }
}

// Sends the request as it stands and gives all that comes back until the service ends the connection.
std::string Exchange(const std::string& Origin, const std::string& Request)
{
    const int Socket = Connect(Origin);
    SendAll(Socket, Request);
    std::string Reply;
    std::array<char, 4096> Buffer{};
    for (ssize_t Read; (Read = recv(Socket, Buffer.data(), Buffer.size(), 0)) > 0;)
        Reply.append(Buffer.data(), Read);
    close(Socket);
    return Reply;
}

std::string PostHead(const std::string& Action, const std::string& MoreHeaders)
{
    return "POST /Velora-" + Action + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
           MoreHeaders + "\r\n";
}

bool MakeCertificate(const QString& Certificate, const QString& Key)
{
    return QProcess::execute("openssl",
                             {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=studio", "-addext",
                              "subjectAltName=IP:127.0.0.1", "-keyout", Key, "-out", Certificate}) == 0;
}

// A studio's service, on loopback.
struct FTlsService {
    const QTemporaryDir Scratch;
    const QString Certificate = Scratch.path() + "/cert.pem";
    const QString Key = Scratch.path() + "/key.pem";
    const bool bCertified = MakeCertificate(Certificate, Key);
    ServiceProcess Service{Scratch.path() + "/Data", {"--cert", Certificate, "--key", Key}};
};

} // namespace

using ServiceConnections = ServiceFixture;

TEST_F(ServiceConnections, SlowAndBrokenRequestsHoldUpNobodyElse)
{
    const SlowClients Slow(Service.GetOrigin(), 200);
    for (int Round = 0; Round < 5; ++Round)
        EXPECT_THAT(Ann.Call("heart"), Succeeds());
    EXPECT_THAT(Ann.Call("fileCreate", NewSolution("a")), Succeeds());
}

TEST(ServiceConnectionsOverTls, SlowAndBrokenRequestsHoldUpNobodyElse)
{
    const FTlsService Tls;
    ASSERT_TRUE(Tls.bCertified);
    ServiceClient Client{.Origin = Tls.Service.GetOrigin(), .TrustedCertificateFile = Tls.Certificate.toStdString()};
    ASSERT_THAT(Client.SignIn("ann"), Succeeds());
    const SlowClients Slow(Tls.Service.GetOrigin(), 200);
    for (int Round = 0; Round < 5; ++Round)
        EXPECT_THAT(Client.Call("heart"), Succeeds());
    EXPECT_THAT(Client.Call("fileCreate", NewSolution("a")), Succeeds());
}

TEST_F(ServiceConnections, ALengthThatCannotBeIsRefusedAtOnce)
{
    const struct {
        const char* Headers;
        const char* Status;
    } Cases[] = {
        {"Content-Length: -1\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 18446744073709551617\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 99999999999999999999999\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 0x10\r\n", "HTTP/1.1 400 "},
        {"Content-Length: 2\r\nContent-Length: 3\r\n", "HTTP/1.1 400 "},
        {"Transfer-Encoding: chunked\r\n", "HTTP/1.1 411 "},
        {"X-Folded: a\r\n b\r\n", "HTTP/1.1 400 "},
    };
    for (const auto& Case : Cases)
        EXPECT_THAT(Exchange(Service.GetOrigin(), PostHead("heart", Case.Headers) + "{}"),
                    testing::StartsWith(Case.Status))
            << Case.Headers;
    EXPECT_THAT(Exchange(Service.GetOrigin(), PostHead("heart", std::string(100 << 10, 'a'))),
                testing::StartsWith("HTTP/1.1 431 "));
}

TEST_F(ServiceConnections, ARequestInPiecesWithAnExpectationIsAnswered)
{
    const std::string Body = Json{{"user_name", "ann"}, {"pass_word", "secret"}}.dump();
    const int Socket = Connect(Service.GetOrigin());
    SendAll(Socket,
            PostHead("login", "Expect: 100-continue\r\nContent-Length: " + std::to_string(Body.size()) + "\r\n"));
    std::array<char, 4096> Buffer{};
    const ssize_t Read = recv(Socket, Buffer.data(), Buffer.size(), 0);
    EXPECT_EQ(std::string(Buffer.data(), std::max<ssize_t>(Read, 0)), "HTTP/1.1 100 Continue\r\n\r\n");
    for (const char Letter : Body)
        SendAll(Socket, std::string(1, Letter));
    std::string Reply;
    for (ssize_t More; (More = recv(Socket, Buffer.data(), Buffer.size(), 0)) > 0;)
        Reply.append(Buffer.data(), More);
    close(Socket);
    EXPECT_THAT(Reply, testing::StartsWith("HTTP/1.1 200 "));
    EXPECT_THAT(Reply, testing::HasSubstr(R"("err_code":0)"));
}

TEST_F(ServiceConnections, TheAddressHandedOutIsTheServicesOwnWhateverTheRequestSays)
{
    const std::string Request =
        "GET /Velora-ossUpSign HTTP/1.1\r\nHost: attacker.example\r\nCookie: " + Ann.Cookie + "\r\n\r\n";
    const std::string Reply = Exchange(Service.GetOrigin(), Request);
    const Json Envelope = Json::parse(Reply.substr(std::min(Reply.size(), Reply.find("\r\n\r\n") + 4)), nullptr, false);
    ASSERT_TRUE(Envelope.is_object()) << Reply;
    EXPECT_EQ(Envelope["sign"]["host"], Service.GetOrigin() + "/ObjectStore");
}

TEST_F(ServiceConnections, OnlyTheSignedInOwnerOfAKeyOpensRemoteViewing)
{
    const auto Create = [](const ServiceClient& Client, const std::string& Key) {
        return Client.Post("/create", Json{{"uid", Key}}.dump());
    };
    EXPECT_EQ(Create(Visitor, "1").Status, 403);
    EXPECT_EQ(Create(Ann, std::to_string(AnnsId + 1)).Status, 403) << "another user's id";
    const FRawReply Own = Create(Ann, std::to_string(AnnsId));
    ASSERT_EQ(Own.Status, 200);
    EXPECT_GT(std::stoi(Own.Body), 0);
    EXPECT_EQ(Create(Ann, std::to_string(AnnsId)).Body, Own.Body);
    EXPECT_NE(Create(SignedIn("bob"), "Share0123456789").Body, Create(Ann, "Share0123456789").Body);
}
