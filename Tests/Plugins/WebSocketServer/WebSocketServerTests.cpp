#include "Platform/Core/Tasks.h"
#include "Plugins/WebSocketServer/WebScoketServer.h"
#include "Tests/Support/Printers.h"

#include <QDeadlineTimer>
#include <QTcpServer>

#define ASIO_STANDALONE
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

using testing::ElementsAre;
namespace Opcode = websocketpp::frame::opcode;

namespace {

struct Client : websocketpp::client<websocketpp::config::asio_client> {
    explicit Client(int Port)
    {
        clear_access_channels(websocketpp::log::alevel::all);
        clear_error_channels(websocketpp::log::elevel::all);
        init_asio();
        set_message_handler([this](auto, const message_ptr& Message) {
            Heard.push_back((Message->get_opcode() == Opcode::text ? "text " : "binary ") + Message->get_payload());
        });
        std::error_code Error;
        Line = connect(get_connection("ws://127.0.0.1:" + std::to_string(Port), Error));
    }

    bool IsOpen() const { return Line->get_state() == websocketpp::session::state::open; }

    connection_ptr Line;
    std::vector<std::string> Heard;
};

class WebSocketServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        Server->OnConnectEvent.Add(WeakOwner::None(), [this](auto Id) { Events << QString("open %1").arg(Id); });
        Server->OnConnectCloseEvent.Add(WeakOwner::None(), [this](auto Id) { Events << QString("close %1").arg(Id); });
        Server->OnMessageEvent.Add(WeakOwner::None(),
                                   [this](auto Id, auto Text) { Events << QString("%1: %2").arg(Id).arg(Text); });

        QTcpServer Occupant;
        ASSERT_TRUE(Occupant.listen());
        Port = Occupant.serverPort();
        Server->Start(Port);
        ASSERT_FALSE(Server->GetIsAlive()) << "the port is in use";
        Occupant.close();
        Server->Start(Port + 65536);
        ASSERT_TRUE(Server->GetIsAlive());
    }

    bool RunUntil(const std::function<bool()>& Condition)
    {
        for (const QDeadlineTimer Patience(std::chrono::minutes(1)); !Condition() && !Patience.hasExpired();) {
            CoreTicker().Broadcast(0);
            for (Client& Each : Clients)
                Each.poll();
        }
        return Condition();
    }

    Client& Connect()
    {
        Client& Added = Clients.emplace_back(Port);
        const qsizetype Before = Events.size();
        EXPECT_TRUE(RunUntil([&] { return Added.IsOpen() && Events.size() > Before; }));
        return Added;
    }

    std::unique_ptr<UWebScoketServer> Server = std::make_unique<UWebScoketServer>();
    int Port = 0;
    QStringList Events;
    std::list<Client> Clients;
};

TEST_F(WebSocketServerTest, MessagesTravelBothWaysToAllOrToOne)
{
    Client& First = Connect();
    Server->Start(Port + 1);
    Client& Second = Connect();
    Second.Line->send(std::string("你好"), Opcode::text);
    Second.Line->send(std::string("bytes"), Opcode::binary);
    ASSERT_TRUE(RunUntil([&] { return Events.size() == 4; }));
    EXPECT_THAT(Events, ElementsAre("open 0", "open 1", "1: 你好", "1: bytes"));

    Server->BroadcastOfId(0, "一");
    Server->BroadcastBinaryOfId(1, "two");
    Server->BroadcastOfId(7, "nobody");
    Server->Broadcast("all");
    Server->BroadcastBinary("end");
    ASSERT_TRUE(RunUntil([&] { return First.Heard.size() == 3 && Second.Heard.size() == 3; }));
    EXPECT_THAT(First.Heard, ElementsAre("text 一", "text all", "binary end"));
    EXPECT_THAT(Second.Heard, ElementsAre("binary two", "text all", "binary end"));
}

TEST_F(WebSocketServerTest, AClientThatVanishesOrSendsNonsenseHarmsNoOther)
{
    Client& Vanishing = Connect();
    Client& Garbling = Connect();
    Client& Sound = Connect();
    Vanishing.Line->get_raw_socket().close();
    asio::write(Garbling.Line->get_raw_socket(), asio::buffer(std::string(16, '\xFF')));

    ASSERT_TRUE(RunUntil([&] {
        Server->Broadcast("still here");
        return Events.contains("close 0") && Events.contains("close 1");
    }));
    Server->Broadcast("last");
    EXPECT_TRUE(RunUntil([&] { return !Sound.Heard.empty() && Sound.Heard.back() == "text last"; }));
}

TEST_F(WebSocketServerTest, AListenerMayRestartOrDestroyTheServerDuringTraffic)
{
    Server->OnMessageEvent.Add(WeakOwner::None(), [this](auto, const QString& Text) {
        if (Text == "destroy")
            return Server.reset();
        Server->Stop();
        Server->Start(Port);
    });
    for (const char* Order : {"restart", "destroy"}) {
        Client& Sender = Connect();
        for (int Count = 0; Count < 20; ++Count)
            Sender.Line->send(std::string(Order));
        ASSERT_TRUE(RunUntil([&] { return !Sender.IsOpen(); }));
    }
    EXPECT_THAT(Events, ElementsAre("open 0", "0: restart", "open 1", "1: destroy"));
}

TEST_F(WebSocketServerTest, StoppingTellsClientsThatTheServerGoesAway)
{
    Client& Told = Connect();
    Server->Stop();
    Server->Stop();
    Server->Broadcast("to nobody");
    ASSERT_TRUE(RunUntil([&] { return !Told.IsOpen(); }));
    EXPECT_EQ(Told.Line->get_remote_close_code(), websocketpp::close::status::going_away);
    EXPECT_FALSE(Server->GetIsAlive());
    EXPECT_THAT(Events, ElementsAre("open 0"));
}

} // namespace
