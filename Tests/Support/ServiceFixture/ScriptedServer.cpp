#include "Tests/Support/ServiceFixture/ScriptedServer.h"

#include <QTcpSocket>

namespace {

// Nothing while the request is still arriving.
std::optional<ScriptedServer::FRequest> ParseRequest(const QByteArray& Bytes)
{
    const QByteArray EndOfHead = "\r\n\r\n";
    const qsizetype HeadSize = Bytes.indexOf(EndOfHead);
    if (HeadSize < 0)
        return std::nullopt;
    QStringList Lines = QString(Bytes.first(HeadSize)).split("\r\n");
    const QStringList FirstLine = Lines.takeFirst().split(' ');
    ScriptedServer::FRequest Request{FirstLine[0], FirstLine[1], {}, Bytes.sliced(HeadSize + EndOfHead.size())};
    for (const QString& Line : Lines)
        Request.Headers[Line.section(": ", 0, 0)] = Line.section(": ", 1);
    if (Request.Body.size() < Request.Headers["Content-Length"].toInt())
        return std::nullopt;
    return Request;
}

} // namespace

ScriptedServer::ScriptedServer()
{
    Listener.listen(QHostAddress::LocalHost);
    Url = QString("http://127.0.0.1:%1/").arg(Listener.serverPort());
    QObject::connect(&Listener, &QTcpServer::newConnection, [this] {
        QTcpSocket* Socket = Listener.nextPendingConnection();
        // The server owns its connections; one that has closed would otherwise stay until the server goes.
        QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
        QObject::connect(Socket, &QTcpSocket::readyRead, [this, Socket] {
            const std::optional<FRequest> Request = ParseRequest(Socket->peek(Socket->bytesAvailable()));
            if (!Request)
                return;
            Requests.push_back(*Request);
            if (!bHold)
                return Respond(*Socket, *Request);
            // A waiting request is answered once, whatever else arrives on its connection meanwhile.
            QObject::disconnect(Socket, &QTcpSocket::readyRead, nullptr, nullptr);
            Held.emplace_back(Socket, *Request);
        });
    });
}

void ScriptedServer::Respond(QTcpSocket& Socket, const FRequest& Request)
{
    if (Socket.write(Answer ? Answer(Request) : Reply) > 0)
        Socket.disconnectFromHost();
}

void ScriptedServer::Release()
{
    bHold = false;
    for (auto& [Socket, Request] : std::exchange(Held, {}))
        if (Socket)
            Respond(*Socket, Request);
}

QByteArray ScriptedServer::Http(const QByteArray& Body, int Status, const QByteArray& HeaderLines)
{
    return "HTTP/1.1 " + QByteArray::number(Status) +
           " Scripted\r\nConnection: close\r\nContent-Length: " + QByteArray::number(Body.size()) + "\r\n" +
           HeaderLines + "\r\n" + Body;
}
