#include "Tests/Service/Support/ServiceFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool Listens(int Port)
{
    const int Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in Address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(Port))};
    Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bConnected = connect(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof(Address)) == 0;
    close(Socket);
    return bConnected;
}

int AnnsViewerPort(const ServiceProcess& Service)
{
    ServiceClient Ann{Service.GetOrigin()};
    EXPECT_THAT(Ann.SignIn("ann"), Succeeds());
    const FRawReply Reply = Ann.Post("/create", Json{{"uid", "1"}}.dump());
    EXPECT_EQ(Reply.Status, 200) << Reply.Body;
    return Reply.Status == 200 ? std::stoi(Reply.Body) : 0;
}

TEST(ServiceRemoteViewing, AViewersAddressOutlivesARestartOfTheService)
{
    const QTemporaryDir Scratch;
    const QString DataDir = Scratch.path() + "/Data";
    int Port = 0;
    {
        const ServiceProcess Service(DataDir);
        ASSERT_FALSE(Service.GetOrigin().empty());
        Port = AnnsViewerPort(Service);
        ASSERT_GT(Port, 0);
        EXPECT_TRUE(Listens(Port));
    }
    ASSERT_FALSE(Listens(Port));
    const ServiceProcess Service(DataDir);
    ASSERT_FALSE(Service.GetOrigin().empty());
    EXPECT_TRUE(Listens(Port)) << "the session is not waiting for its streamer to come back";
    EXPECT_EQ(AnnsViewerPort(Service), Port);
}

} // namespace
