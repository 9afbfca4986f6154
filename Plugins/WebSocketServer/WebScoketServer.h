#pragma once

#include "Platform/Core/Delegate.h"

class ScriptApi;
class WebSocketServerUnit;

// A WebSocket server that a script may run. It listens on every interface and asks for no sign-in. All its work is
// done on the game thread, once a frame, and a listener may stop, restart or destroy it.
class UWebScoketServer : public UObject {
public:
    static void Describe(ScriptApi& Api);

    UWebScoketServer();
    ~UWebScoketServer() override;

    // At the low 16 bits of the port. GetIsAlive says whether that worked.
    void Start(int Port);
    // Tells every client that the server is going away, and raises no event.
    void Stop();
    bool GetIsAlive() const;

    void Broadcast(const QString& Msg);
    void BroadcastBinary(const QByteArray& Array);
    // An id that is not connected gets nothing.
    void BroadcastOfId(const std::uint32_t& Id, const QString& Msg);
    void BroadcastBinaryOfId(const std::uint32_t& Id, const QByteArray& Array);

    // A binary message arrives as text too, read as UTF-8.
    MulticastDelegate<std::uint32_t, const QString&> OnMessageEvent;
    // Ids count up from 0 for as long as this object lives.
    MulticastDelegate<std::uint32_t> OnConnectEvent;
    MulticastDelegate<std::uint32_t> OnConnectCloseEvent;

private:
    const std::shared_ptr<WebSocketServerUnit> Unit;
};
