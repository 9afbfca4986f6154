#include "Plugins/WebSocketServer/WebSocketServerUnit.h"

#include <QDebug>

#define ASIO_STANDALONE
#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

namespace {

// So that a client which never stops sending cannot hold up the frame.
constexpr int HandlersPerPoll = 1000;

void LogFailure(const char* Action, const std::string& Reason)
{
    qWarning("WebSocket server: %s failed: %s", Action, Reason.c_str());
}

} // namespace

class WebSocketServerUnit::Endpoint : public websocketpp::server<websocketpp::config::asio> {
public:
    bool Listen(std::uint16_t Port)
    {
        clear_access_channels(websocketpp::log::alevel::all);
        clear_error_channels(websocketpp::log::elevel::all);
        // Or the connections of a server that has just stopped would block its port for minutes.
        set_reuse_addr(true);

        std::error_code Error;
        init_asio(Error);
        if (!Error)
            listen(HasIPv6() ? asio::ip::tcp::v6() : asio::ip::tcp::v4(), Port, Error);
        if (!Error)
            start_accept(Error);
        if (Error)
            LogFailure("listening", Error.message());
        return !Error;
    }

    // Does nothing under one of its own handlers: the poll that is running goes on to do that work.
    void Poll()
    {
        if (std::exchange(bPolling, true))
            return;
        try {
            for (int Count = 0; Count < HandlersPerPoll && poll_one() > 0;)
                ++Count;
        } catch (const std::exception& Error) {
            LogFailure("polling", Error.what());
        }
        bPolling = false;
    }

private:
    bool HasIPv6()
    {
        std::error_code Error;
        asio::ip::tcp::socket(get_io_service()).open(asio::ip::tcp::v6(), Error);
        return !Error;
    }

    bool bPolling = false;
};

void WebSocketServerUnit::Start(std::uint16_t Port)
{
    if (Server)
        return;
    const auto Started = std::make_shared<Endpoint>();
    Started->set_open_handler(
        [this, Source = Started.get()](const Connection& Opened) { HandleOpen(*Source, Opened); });
    Started->set_message_handler([this](const Connection& Sender, const Endpoint::message_ptr& Message) {
        HandleMessage(Sender, Message->get_payload());
    });
    Started->set_close_handler([this](const Connection& Closed) { HandleClose(Closed); });
    if (Started->Listen(Port))
        Server = Started;
}

void WebSocketServerUnit::Stop()
{
    const std::shared_ptr<Endpoint> Stopped = std::exchange(Server, nullptr);
    if (!Stopped)
        return;
    // A connection that cannot be told is dropped all the same.
    std::error_code Ignored;
    Stopped->stop_listening(Ignored);
    HandleMap.clear();
    for (const auto& [Id, Open] : std::exchange(IDMap, {}))
        Stopped->close(Open, websocketpp::close::status::going_away, "", Ignored);
    // Sends the close frames.
    Stopped->Poll();
}

void WebSocketServerUnit::Tick(float /*DeltaSeconds*/)
{
    // A copy, since a listener may stop the server.
    if (const std::shared_ptr<Endpoint> Polled = Server)
        Polled->Poll();
}

void WebSocketServerUnit::Send(std::uint32_t Id, EFrame Frame, const QByteArray& Bytes)
{
    const auto Receiver = IDMap.find(Id);
    if (Receiver == IDMap.end())
        return;
    namespace Opcode = websocketpp::frame::opcode;
    std::error_code Error;
    Server->send(Receiver->second, Bytes.data(), Bytes.size(), Frame == EFrame::Text ? Opcode::text : Opcode::binary,
                 Error);
    if (Error)
        LogFailure("sending", Error.message());
}

void WebSocketServerUnit::SendToAll(EFrame Frame, const QByteArray& Bytes)
{
    for (const auto& [Receiver, Id] : std::map(HandleMap))
        Send(Id, Frame, Bytes);
}

void WebSocketServerUnit::HandleOpen(const Endpoint& Source, const Connection& Opened)
{
    // The last poll of a stopped endpoint may still finish a handshake.
    if (&Source != Server.get())
        return;
    const std::uint32_t Id = NextID++;
    HandleMap[Opened] = Id;
    IDMap[Id] = Opened;
    OnOpen.Broadcast(Id);
}

void WebSocketServerUnit::HandleMessage(const Connection& Sender, const std::string& Payload)
{
    if (const auto Known = HandleMap.find(Sender); Known != HandleMap.end())
        OnMessage.Broadcast(Known->second, QString::fromStdString(Payload));
}

void WebSocketServerUnit::HandleClose(const Connection& Closed)
{
    if (const auto Known = HandleMap.extract(Closed)) {
        IDMap.erase(Known.mapped());
        OnClose.Broadcast(Known.mapped());
    }
}
