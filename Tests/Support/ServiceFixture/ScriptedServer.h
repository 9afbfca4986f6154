#pragma once

#include "Platform/Core/Strings.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <vector>

// A loopback server that answers with exactly the bytes it is given, so that it can misbehave in any way. It works
// while Qt's events are processed.
class ScriptedServer {
public:
    struct FRequest {
        QString Verb;
        // Path and query, as they arrived.
        QString Target;
        StringMap<QString> Headers;
        QByteArray Body;
    };

    ScriptedServer();

    // Ends with "/".
    QString GetUrl() const { return Url; }
    void GoDown() { Listener.close(); }

    // A well-formed reply. Each further header line ends with CR LF.
    static QByteArray Http(const QByteArray& Body, int Status = 200, const QByteArray& HeaderLines = {});

    // What is sent before the connection closes. Empty leaves the client hanging.
    QByteArray Reply = Http("{}");
    // When set, answers each request in place of Reply.
    std::function<QByteArray(const FRequest&)> Answer;
    std::vector<FRequest> Requests;
    // While set, requests are kept waiting; Release answers those that wait, and all after them at once.
    bool bHold = false;
    void Release();

private:
    void Respond(QTcpSocket& Socket, const FRequest& Request);

    QTcpServer Listener;
    std::vector<std::pair<QPointer<QTcpSocket>, FRequest>> Held;
    QString Url;
};
