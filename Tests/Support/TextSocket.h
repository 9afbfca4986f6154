#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// One text connection to a WebSocket server, for tests that speak to the signalling or to a browser's page.
class TextSocket {
public:
    TextSocket();
    ~TextSocket();

    // False when the server does not take the connection within five seconds. The cookie goes with the request.
    bool Open(const std::string& Url, const std::string& Cookie = {});
    void Send(const std::string& Text);
    // The oldest message not yet taken, waiting up to five seconds for one.
    std::optional<std::string> Next();

private:
    class FConnection;
    std::unique_ptr<FConnection> Connection;
};
