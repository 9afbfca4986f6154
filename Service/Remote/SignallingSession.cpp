#include "Service/Remote/SignallingSession.h"

#include "Platform/Core/Json.h"
#include "Service/Remote/RemotePage.h"

#define ASIO_STANDALONE
#include <QDebug>

#include <websocketpp/config/asio_no_tls.hpp>
#include <websocketpp/server.hpp>

#include <atomic>
#include <map>
#include <thread>

namespace {

using Endpoint = websocketpp::server<websocketpp::config::asio>;
using Handle = websocketpp::connection_hdl;

// Offers and answers are a few kilobytes; nothing else passes here.
constexpr std::size_t MostMessageBytes = 64 << 10;

void Quieten(Endpoint& Server)
{
    Server.clear_access_channels(websocketpp::log::alevel::all);
    Server.clear_error_channels(websocketpp::log::elevel::all);
    Server.set_max_message_size(MostMessageBytes);
    Server.set_reuse_addr(true);
}

std::optional<Json> ParseMessage(const std::string& Payload)
{
    Json Message = Json::parse(Payload, nullptr, false);
    if (!Message.is_object() || !Message.contains("type") || !Message["type"].is_string())
        return std::nullopt;
    return Message;
}

// What a viewer may say to the streamer, and what the streamer may say to a viewer.
bool IsFromViewer(const std::string& Type)
{
    return Type == "answer" || Type == "candidate";
}

bool IsFromStreamer(const std::string& Type)
{
    return Type == "offer" || Type == "candidate";
}

} // namespace

struct SignallingSession::FState {
    explicit FState(const FSignallingSettings& InSettings) : Settings(InSettings), WaitTimer(Io) {}

    bool Listen()
    {
        for (Endpoint* Server : {&Viewers, &Streamers}) {
            Quieten(*Server);
            std::error_code Error;
            Server->init_asio(&Io, Error);
            if (Error)
                return false;
        }
        Viewers.set_http_handler([this](const Handle& Client) { ServePage(Client); });
        Viewers.set_validate_handler([this](const Handle&) { return !bEnded && ViewerById.size() < MostViewers; });
        Viewers.set_open_handler([this](const Handle& Client) { AddViewer(Client); });
        Viewers.set_message_handler([this](const Handle& Client, const Endpoint::message_ptr& Message) {
            FromViewer(Client, Message->get_payload());
        });
        Viewers.set_close_handler([this](const Handle& Client) { RemoveViewer(Client); });
        Viewers.set_fail_handler([](const Handle&) {});

        Streamers.set_validate_handler([this](const Handle& Client) { return AdmitStreamer(Client); });
        Streamers.set_open_handler([this](const Handle& Client) { AddStreamer(Client); });
        Streamers.set_message_handler(
            [this](const Handle&, const Endpoint::message_ptr& Message) { FromStreamer(Message->get_payload()); });
        Streamers.set_close_handler([this](const Handle& Client) { RemoveStreamer(Client); });
        Streamers.set_fail_handler([](const Handle&) {});

        std::error_code Error;
        Viewers.listen(asio::ip::tcp::v4(), Settings.Ports.Viewer, Error);
        if (!Error)
            Streamers.listen(asio::ip::tcp::v4(), Settings.Ports.Streamer, Error);
        if (!Error)
            Viewers.start_accept(Error);
        if (!Error)
            Streamers.start_accept(Error);
        if (Error) {
            std::error_code Ignored;
            Viewers.stop_listening(Ignored);
            Streamers.stop_listening(Ignored);
            return false;
        }
        WaitForStreamer();
        return true;
    }

    void WaitForStreamer()
    {
        WaitTimer.expires_after(Settings.StreamerWait);
        WaitTimer.async_wait([this](const std::error_code& Error) {
            if (!Error && Streamer.expired())
                End();
        });
    }

    void ServePage(const Handle& Client)
    {
        const Endpoint::connection_ptr Connection = Viewers.get_con_from_hdl(Client);
        const RemotePage::FReply Reply = RemotePage::Answer(Connection->get_request().get_uri());
        Connection->set_status(static_cast<websocketpp::http::status_code::value>(Reply.Status));
        Connection->set_body(Reply.Body);
        Connection->append_header("Content-Type", Reply.MediaType);
        Connection->append_header("X-Content-Type-Options", "nosniff");
        Connection->append_header("Cache-Control", "no-store");
        Connection->append_header("Content-Security-Policy", RemotePage::SecurityPolicy);
    }

    bool AdmitStreamer(const Handle& Client)
    {
        if (bEnded || !Streamer.expired())
            return false;
        const Endpoint::connection_ptr Connection = Streamers.get_con_from_hdl(Client);
        if (Settings.AdmitsStreamer && !Settings.AdmitsStreamer(Connection->get_request_header("Cookie")))
            return false;
        if (!Settings.bLocalStreamerOnly)
            return true;
        std::error_code Error;
        asio::ip::tcp::socket& Socket = Connection->get_raw_socket();
        const asio::ip::address Peer = Socket.remote_endpoint(Error).address();
        const asio::ip::address Own = Socket.local_endpoint(Error).address();
        // A connection to one of the machine's own addresses comes from that address.
        return !Error && (Peer.is_loopback() || Peer == Own);
    }

    void AddStreamer(const Handle& Client)
    {
        Streamer = Client;
        WaitTimer.cancel();
        for (const auto& [Id, Viewer] : ViewerById)
            ToStreamer({{"type", "viewer"}, {"id", Id}});
    }

    void RemoveStreamer(const Handle& Client)
    {
        if (Client.owner_before(Streamer) || Streamer.owner_before(Client))
            return;
        Streamer.reset();
        for (const auto& [Id, Viewer] : ViewerById)
            Send(Viewers, Viewer, {{"type", "ended"}});
        if (Settings.bEndsWithStreamer)
            End();
    }

    void AddViewer(const Handle& Client)
    {
        const int Id = NextViewerId++;
        ViewerById[Id] = Client;
        IdByViewer[Client] = Id;
        Send(Viewers, Client, {{"type", Streamer.expired() ? "waiting" : "joined"}});
        ToStreamer({{"type", "viewer"}, {"id", Id}});
    }

    void RemoveViewer(const Handle& Client)
    {
        const auto Known = IdByViewer.find(Client);
        if (Known == IdByViewer.end())
            return;
        const int Id = Known->second;
        IdByViewer.erase(Known);
        ViewerById.erase(Id);
        ToStreamer({{"type", "gone"}, {"id", Id}});
    }

    void FromViewer(const Handle& Client, const std::string& Payload)
    {
        const auto Known = IdByViewer.find(Client);
        std::optional<Json> Message = ParseMessage(Payload);
        if (Known == IdByViewer.end() || !Message || !IsFromViewer((*Message)["type"]))
            return;
        (*Message)["id"] = Known->second;
        ToStreamer(*Message);
    }

    void FromStreamer(const std::string& Payload)
    {
        std::optional<Json> Message = ParseMessage(Payload);
        if (!Message || !IsFromStreamer((*Message)["type"]) || !(*Message)["id"].is_number_integer())
            return;
        const auto Viewer = ViewerById.find((*Message)["id"].get<int>());
        if (Viewer == ViewerById.end())
            return;
        Message->erase("id");
        Send(Viewers, Viewer->second, *Message);
    }

    void ToStreamer(const Json& Message)
    {
        if (!Streamer.expired())
            Send(Streamers, Streamer, Message);
    }

    static void Send(Endpoint& Server, const Handle& Client, const Json& Message)
    {
        std::error_code Ignored;
        Server.send(Client, Message.dump(), websocketpp::frame::opcode::text, Ignored);
    }

    // Closes the ports at once; the connections follow as their close handshakes finish.
    void End()
    {
        if (bEnded.exchange(true))
            return;
        std::error_code Ignored;
        WaitTimer.cancel();
        Viewers.stop_listening(Ignored);
        Streamers.stop_listening(Ignored);
        for (const auto& [Id, Viewer] : ViewerById)
            Viewers.close(Viewer, websocketpp::close::status::going_away, "", Ignored);
        if (!Streamer.expired())
            Streamers.close(Streamer, websocketpp::close::status::going_away, "", Ignored);
    }

    const FSignallingSettings Settings;
    asio::io_context Io;
    Endpoint Viewers;
    Endpoint Streamers;
    asio::steady_timer WaitTimer;
    std::atomic<bool> bEnded = false;
    Handle Streamer;
    int NextViewerId = 1;
    std::map<int, Handle> ViewerById;
    std::map<Handle, int, std::owner_less<Handle>> IdByViewer;
    std::thread Worker;
};

std::unique_ptr<SignallingSession> SignallingSession::Open(const FSignallingSettings& Settings)
{
    auto State = std::make_unique<FState>(Settings);
    const FSignallingPorts& Ports = Settings.Ports;
    if (Ports.Viewer == 0 || Ports.Streamer == 0 || Ports.Viewer == Ports.Streamer || !State->Listen())
        return nullptr;
    FState* Running = State.get();
    State->Worker = std::thread([Running] {
        try {
            Running->Io.run();
        } catch (const std::exception& Error) {
            qWarning("Remote viewing stopped: %s", Error.what());
        }
        Running->bEnded = true;
    });
    return std::unique_ptr<SignallingSession>(new SignallingSession(std::move(State)));
}

SignallingSession::SignallingSession(std::unique_ptr<FState> InState) : State(std::move(InState)) {}

SignallingSession::~SignallingSession()
{
    asio::post(State->Io, [Running = State.get()] { Running->End(); });
    // The close handshakes get a moment; a browser that does not answer is cut off.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!State->Io.stopped() && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    State->Io.stop();
    State->Worker.join();
}

bool SignallingSession::HasEnded() const
{
    return State->bEnded;
}

const FSignallingPorts& SignallingSession::GetPorts() const
{
    return State->Settings.Ports;
}
