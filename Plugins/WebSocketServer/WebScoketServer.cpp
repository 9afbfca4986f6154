#include "Plugins/WebSocketServer/WebScoketServer.h"

#include "Platform/Core/Tasks.h"
#include "Platform/Script/ScriptApi.h"
#include "Plugins/WebSocketServer/WebSocketServerUnit.h"

using EFrame = WebSocketServerUnit::EFrame;

void UWebScoketServer::Describe(ScriptApi& Api)
{
    using Self = UWebScoketServer;
    Api.Class<Self>()
        .Constructible()
        .Function("Start", &Self::Start, "Port")
        .Function("Stop", &Self::Stop)
        .Function("GetIsAlive", &Self::GetIsAlive)
        .Function("Broadcast", &Self::Broadcast, "Msg")
        .Function("BroadcastOfId", &Self::BroadcastOfId, "Id", "Msg")
        .Function("BroadcastBinary", &Self::BroadcastBinary, "Array")
        .Function("BroadcastBinaryOfId", &Self::BroadcastBinaryOfId, "Id", "Array")
        .Event("OnMessageEvent", &Self::OnMessageEvent, "Id", "Msg")
        .Event("OnConnectEvent", &Self::OnConnectEvent, "HdlId")
        .Event("OnConnectCloseEvent", &Self::OnConnectCloseEvent, "HdlId");
}

UWebScoketServer::UWebScoketServer() : Unit(std::make_shared<WebSocketServerUnit>())
{
    Unit->OnOpen.Add(this, [this](std::uint32_t Id) { OnConnectEvent.Broadcast(Id); });
    Unit->OnMessage.Add(this, [this](std::uint32_t Id, const QString& Text) { OnMessageEvent.Broadcast(Id, Text); });
    Unit->OnClose.Add(this, [this](std::uint32_t Id) { OnConnectCloseEvent.Broadcast(Id); });
    // Bound by its shared pointer, the unit outlives a tick in which a listener destroys this object.
    CoreTicker().Add(Unit, &WebSocketServerUnit::Tick);
}

UWebScoketServer::~UWebScoketServer()
{
    Stop();
}

void UWebScoketServer::Start(int Port)
{
    Unit->Start(static_cast<std::uint16_t>(Port));
}

void UWebScoketServer::Stop()
{
    Unit->Stop();
}

bool UWebScoketServer::GetIsAlive() const
{
    return Unit->IsAlive();
}

void UWebScoketServer::Broadcast(const QString& Msg)
{
    Unit->SendToAll(EFrame::Text, Msg.toUtf8());
}

void UWebScoketServer::BroadcastBinary(const QByteArray& Array)
{
    Unit->SendToAll(EFrame::Binary, Array);
}

void UWebScoketServer::BroadcastOfId(const std::uint32_t& Id, const QString& Msg)
{
    Unit->Send(Id, EFrame::Text, Msg.toUtf8());
}

void UWebScoketServer::BroadcastBinaryOfId(const std::uint32_t& Id, const QByteArray& Array)
{
    Unit->Send(Id, EFrame::Binary, Array);
}
