#include "Tests/Service/Support/ServiceFixture.h"

#include <QSemaphore>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

using ServiceProgram = ServiceFixture;

namespace {

int AddUser(const QString& DataDir, const QString& Name, const QByteArray& Password)
{
    QProcess Command;
    Command.start(ServiceProcess::ProgramPath(), {"user", "add", Name, "--data", DataDir});
    Command.write(Password + '\n');
    Command.waitForFinished(-1);
    return Command.exitCode();
}

std::string DocumentOf(int Writer, int Round)
{
    return std::to_string(Writer) + '/' + std::to_string(Round) + std::string(100'000, char('a' + Round % 26));
}

// Until the service stops answering. Gives the ids that it acknowledged.
std::vector<Json> SaveWithoutEnd(const ServiceClient& Client, int Writer, QSemaphore& Saved)
{
    std::vector<Json> Ids;
    while (true) {
        const Json Reply = Client.Call("fileCreate", NewSolution("a", "1", DocumentOf(Writer, std::ssize(Ids))));
        if (Reply["err_code"] != 0)
            return Ids;
        Ids.push_back(Reply["files"]["file_id"]);
        Saved.release();
    }
}

// Says how much of the body the service took before it ended the connection.
std::size_t SendLongBody(const std::string& Origin, const std::string& Action, std::size_t Claimed)
{
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{.sin_family = AF_INET, .sin_port = htons(std::stoi(Origin.substr(Origin.rfind(':') + 1)))};
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) != 0)
        return 0;
    const std::string Head = "POST /Velora-" + Action +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(Claimed) +
                             "\r\nContent-Type: application/json\r\n\r\n";
    send(Socket, Head.data(), Head.size(), MSG_NOSIGNAL);
    const std::string Chunk(64 << 10, ' ');
    std::size_t Sent = 0;
    while (Sent < Claimed) {
        const ssize_t Written = send(Socket, Chunk.data(), std::min(Chunk.size(), Claimed - Sent), MSG_NOSIGNAL);
        if (Written <= 0)
            break;
        Sent += Written;
    }
    close(Socket);
    return Sent;
}

int FreePort()
{
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{.sin_family = AF_INET};
    socklen_t Length = sizeof(Address);
    bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address));
    getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
    close(Socket);
    return ntohs(Address.sin_port);
}

} // namespace

TEST_F(ServiceProgram, ABodyFarBeyondTheLimitIsNotReadToItsEnd)
{
    constexpr std::size_t Claimed = std::size_t(1) << 30;
    for (const char* Action : {"noSuchAction", "heart", "fileCreate"})
        EXPECT_LT(SendLongBody(Service.GetOrigin(), Action, Claimed), Claimed) << Action;
    EXPECT_THAT(Ann.Call("heart"), Succeeds());
}

TEST_F(ServiceProgram, ExitsCleanlyWhenItsInputClosesOrOnASignal)
{
    Service.write("input alone does not end it\n");
    Service.waitForBytesWritten();
    EXPECT_THAT(Ann.Call("heart"), Succeeds());
    Service.closeWriteChannel();
    EXPECT_EQ(Service.WaitForExitCode(), 0);

    ServiceProcess Second(DataDir);
    Second.terminate();
    EXPECT_EQ(Second.WaitForExitCode(), 0);
}

TEST_F(ServiceProgram, EveryAcknowledgedSaveSurvivesAKillInTheMiddleOfSaving)
{
    constexpr int WriterCount = 8;
    QSemaphore Saved;
    std::vector<std::future<std::vector<Json>>> Writers;
    Writers.reserve(WriterCount);
    for (int Writer = 0; Writer < WriterCount; ++Writer)
        Writers.push_back(std::async(std::launch::async, SaveWithoutEnd, Ann, Writer, std::ref(Saved)));
    EXPECT_TRUE(Saved.tryAcquire(100, 200'000));
    Service.kill();
    EXPECT_EQ(Service.WaitForExitCode(), -1);

    const ServiceProcess Restarted(DataDir);
    const ServiceClient Client{Restarted.GetOrigin(), Ann.Cookie};
    for (int Writer = 0; Writer < WriterCount; ++Writer) {
        int Round = 0;
        for (const Json& Id : Writers[Writer].get())
            ASSERT_TRUE(Client.Call("fileDetail", {{"file_id", Id}})["files"]["file"] == DocumentOf(Writer, Round++));
    }
    EditRecords([](Transaction& Db) {
        EXPECT_EQ(Db.Row("PRAGMA integrity_check").value().front(), "ok");
        EXPECT_EQ(Db.Number("SELECT count(*) FROM items"), Db.Number("SELECT count(*) FROM documents"));
    });
}

TEST(ServicePrograms, SeveralMayStartTogetherOnANewFolderAndSaveSideBySide)
{
    constexpr int ServiceCount = 4;
    constexpr int SaveCount = 20;
    const QTemporaryDir Scratch;
    const QString DataDir = Scratch.path() + "/Data";
    std::vector<std::future<void>> Instances;
    Instances.reserve(ServiceCount);
    for (int Index = 0; Index < ServiceCount; ++Index) {
        Instances.push_back(std::async(std::launch::async, [&] {
            const ServiceProcess Service(DataDir);
            ServiceClient Client{Service.GetOrigin()};
            ASSERT_THAT(Client.SignIn("ann"), Succeeds());
            for (int Round = 0; Round < SaveCount; ++Round)
                EXPECT_THAT(Client.Call("fileCreate", NewSolution("a")), Succeeds());
        }));
    }
    Instances.clear();

    const ServiceProcess Service(DataDir);
    ServiceClient Client{Service.GetOrigin()};
    Client.SignIn("ann");
    EXPECT_EQ(Client.Call("fileList", PageOf("1"))["count"], ServiceCount * SaveCount);
}

TEST_F(ServiceProgram, RefusesATakenPortPlainHttpBeyondLoopbackAndANewerSchema)
{
    const QString Port = QString::fromStdString(Service.GetOrigin()).section(u':', -1);
    EXPECT_EQ(ServiceProcess(DataDir, {"--port", Port}).WaitForExitCode(), 1);
    EXPECT_EQ(ServiceProcess(DataDir, {"--listen", "0.0.0.0"}).WaitForExitCode(), 1);
    EXPECT_EQ(ServiceProcess(DataDir, {"--cert", "missing.pem", "--key", "missing.pem"}).WaitForExitCode(), 1);
    EditRecords([](Transaction& Db) { Db.RunScript("PRAGMA user_version = 999"); });
    EXPECT_EQ(ServiceProcess(DataDir).WaitForExitCode(), 1);
}

TEST(ServicePrograms, BeyondLoopbackAccountsComeOnlyFromTheCommandLine)
{
    const QTemporaryDir Scratch;
    const QString DataDir = Scratch.path() + "/Data";
    const QString Certificate = Scratch.path() + "/cert.pem";
    const QString Key = Scratch.path() + "/key.pem";
    ASSERT_EQ(
        QProcess::execute("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=studio", "-addext",
                                      "subjectAltName=IP:127.0.0.1", "-keyout", Key, "-out", Certificate}),
        0);
    EXPECT_EQ(AddUser(DataDir, "ann", "secret"), 0);
    EXPECT_EQ(AddUser(DataDir, "ANN", "another"), 1);
    const QStringList Tls{"--listen", "0.0.0.0", "--cert", Certificate, "--key", Key};
    // Beyond loopback the service must be told the address at which it is reached.
    EXPECT_EQ(ServiceProcess(DataDir, Tls).WaitForExitCode(), 1);

    const QString Port = QString::number(FreePort());
    const std::string Origin = "https://127.0.0.1:" + Port.toStdString();
    qputenv("VELORA_SERVER_BASE_URL", QByteArray::fromStdString(Origin));
    const ServiceProcess Service(DataDir, Tls + QStringList{"--port", Port});
    qunsetenv("VELORA_SERVER_BASE_URL");
    ServiceClient Client{.Origin = Origin, .TrustedCertificateFile = Certificate.toStdString()};
    EXPECT_THAT(Client.SignIn("stranger"), FailsWith(401));
    EXPECT_THAT(Client.SignIn("ann"), Succeeds());
    EXPECT_THAT(Client.Cookie, testing::EndsWith("; Secure"));
    EXPECT_EQ(Client.Get("/Velora-ossUpSign").Envelope()["sign"]["host"], Origin + "/ObjectStore");
}
