#pragma once

#include "Platform/Core/Delegate.h"

#include <map>

// The network side of UWebScoketServer.
class WebSocketServerUnit {
public:
    enum class EFrame { Text, Binary };

    void Start(std::uint16_t Port);
    void Stop();
    bool IsAlive() const { return Server != nullptr; }
    // Does the network work that is ready, and waits for nothing.
    void Tick(float DeltaSeconds);

    // A failure is logged, and concerns no other connection.
    void Send(std::uint32_t Id, EFrame Frame, const QByteArray& Bytes);
    void SendToAll(EFrame Frame, const QByteArray& Bytes);

    MulticastDelegate<std::uint32_t> OnOpen;
    MulticastDelegate<std::uint32_t, const QString&> OnMessage;
    MulticastDelegate<std::uint32_t> OnClose;

private:
    class Endpoint;
    using Connection = std::weak_ptr<void>;

    void HandleOpen(const Endpoint& Source, const Connection& Opened);
    void HandleMessage(const Connection& Sender, const std::string& Payload);
    void HandleClose(const Connection& Closed);

    // Null while stopped.
    std::shared_ptr<Endpoint> Server;
    std::uint32_t NextID = 0;
    std::map<std::uint32_t, Connection> IDMap;
    std::map<Connection, std::uint32_t, std::owner_less<>> HandleMap;
};
