#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Net/NetForm.h"
#include "ModuleBase/Net/NetResponse.h"
#include "Platform/Core/Strings.h"

class NetHelper;
struct FHttpResponse;

// One request to the web service, made by NetHelper. Its reply is delivered on the game thread, once, and only when
// OnCall is bound: a sender binds OnSuccess and hands OnCall to its own caller.
class NetRequest : public std::enable_shared_from_this<NetRequest> {
public:
    // Runs only when a reply arrived and its envelope says success.
    NetCallback OnSuccess;
    // Runs for every outcome, after OnSuccess.
    NetCallback OnCall;

private:
    friend class NetHelper;

    NetRequest(NetHelper& InNet, QString InAction, std::shared_ptr<NetResponse> InResponse, bool bInGet);

    // Each says whether the transfer has begun.
    bool _SendRequest(const StringMap<QString>& Headers, const QString& Body);
    bool RequestForm(const StringMap<QString>& Headers, const NetFormParts& Parts);
    bool StartTransfer(const StringMap<QString>& Headers, const QString& ContentType, QByteArray Body);

    void HttpOnComplete(const FHttpResponse& Reply);
    // Delivers the reply, or waits for OnCall to be bound.
    void RequestOnCall();
    bool ReadReply();

    void StartPoll();
    void RequestOnDelayCall();

    NetHelper& Net;
    // An action name or a whole address.
    QString Action;
    bool bGet;
    int PollCount = 0;
    FDelayCallHandle PollHandle;
    std::shared_ptr<NetResponse> Response;
};
