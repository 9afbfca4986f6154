#include "Tests/Support/TextSocket.h"

#define ASIO_STANDALONE
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Client = websocketpp::client<websocketpp::config::asio_client>;

constexpr auto ReplyWait = std::chrono::seconds(5);

} // namespace

class TextSocket::FConnection {
public:
    bool Open(const std::string& Url, const std::string& Cookie)
    {
        Socket.clear_access_channels(websocketpp::log::alevel::all);
        Socket.clear_error_channels(websocketpp::log::elevel::all);
        Socket.init_asio();
        auto Opened = std::make_shared<std::promise<bool>>();
        auto bOpened = Opened->get_future();
        Socket.set_open_handler([this, Opened](const websocketpp::connection_hdl& Handle) {
            Server = Handle;
            Opened->set_value(true);
        });
        Socket.set_fail_handler([Opened](const websocketpp::connection_hdl&) { Opened->set_value(false); });
        Socket.set_message_handler([this](const websocketpp::connection_hdl&, const Client::message_ptr& Message) {
            const std::lock_guard Held(Lock);
            Received.push_back(Message->get_payload());
        });
        std::error_code Error;
        const Client::connection_ptr Request = Socket.get_connection(Url, Error);
        if (Error)
            return false;
        if (!Cookie.empty())
            Request->append_header("Cookie", Cookie);
        Socket.connect(Request);
        Worker = std::thread([this] { Socket.run(); });
        return bOpened.wait_for(ReplyWait) == std::future_status::ready && bOpened.get();
    }

    ~FConnection()
    {
        Socket.stop();
        if (Worker.joinable())
            Worker.join();
    }

    void Send(const std::string& Text)
    {
        std::error_code Ignored;
        Socket.send(Server, Text, websocketpp::frame::opcode::text, Ignored);
    }

    std::optional<std::string> Next()
    {
        const auto Deadline = std::chrono::steady_clock::now() + ReplyWait;
        while (std::chrono::steady_clock::now() < Deadline) {
            {
                const std::lock_guard Held(Lock);
                if (!Received.empty()) {
                    std::string First = std::move(Received.front());
                    Received.erase(Received.begin());
                    return First;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::nullopt;
    }

private:
    Client Socket;
    websocketpp::connection_hdl Server;
    std::thread Worker;
    std::mutex Lock;
    std::vector<std::string> Received;
};

TextSocket::TextSocket() : Connection(std::make_unique<FConnection>()) {}

TextSocket::~TextSocket() = default;

bool TextSocket::Open(const std::string& Url, const std::string& Cookie)
{
    return Connection->Open(Url, Cookie);
}

void TextSocket::Send(const std::string& Text)
{
    Connection->Send(Text);
}

std::optional<std::string> TextSocket::Next()
{
    return Connection->Next();
}
