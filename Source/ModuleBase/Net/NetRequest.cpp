#include "ModuleBase/Net/NetRequest.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Net/HttpClient.h"

namespace {

constexpr float PollSeconds = 0.5F;
constexpr int MaxPolls = 100;

// Lower codes are the senders' own.
constexpr int LowestLoggedCode = -9;

bool IsSuccessStatus(int Status)
{
    return Status >= 200 && Status <= 299;
}

// The replies that carry a whole document, a solution or the user's configuration, may be long; every other one is
// an envelope, at most with a page of a list.
qint64 MostReplyBytes(const QString& Action)
{
    static const QStringList DocumentActions{"Velora-fileDetail",      "Velora-materialDetail",
                                             "Velora-toplineDetail",   "Velora-cadModulesDetail",
                                             "Velora-renderShareView", "Velora-getCfg"};
    const bool bDocument = std::ranges::any_of(
        DocumentActions, [&Action](const QString& Name) { return Action.endsWith(Name, Qt::CaseInsensitive); });
    return bDocument ? Http::MostDocumentBytes : Http::MostEnvelopeBytes;
}

} // namespace

NetRequest::NetRequest(NetHelper& InNet, QString InAction, std::shared_ptr<NetResponse> InResponse, bool bInGet)
    : Net(InNet),
      Action(std::move(InAction)),
      bGet(bInGet),
      Response(InResponse ? std::move(InResponse) : std::make_shared<NetResponse>())
{
}

bool NetRequest::_SendRequest(const StringMap<QString>& Headers, const QString& Body)
{
    if (StartTransfer(Headers, "application/json", Body.toUtf8()))
        return true;
    Log(ELogLevel::Error, Action);
    return false;
}

bool NetRequest::RequestForm(const StringMap<QString>& Headers, const NetFormParts& Parts)
{
    const QString Boundary = NetForm::NewBoundary();
    std::optional<QByteArray> Body = NetForm::BuildBody(Parts, Boundary);
    if (Body && StartTransfer(Headers, NetForm::ContentType(Boundary), std::move(*Body)))
        return true;
    Log(ELogLevel::Error, Action);
    return false;
}

bool NetRequest::StartTransfer(const StringMap<QString>& Headers, const QString& ContentType, QByteArray Body)
{
    FHttpRequest HttpRequest;
    HttpRequest.Url = NetHelper::EncodeUrl(Http::IsWholeAddress(Action) ? Action : Net.ServerBaseUrl + Action);
    HttpRequest.bPost = !bGet;
    HttpRequest.Body = std::move(Body);
    HttpRequest.Timeout = Net.Timeout;
    HttpRequest.MostBodyBytes = MostReplyBytes(Action);
    HttpRequest.AppendHeader("X-Requested-With", "XMLHttpRequest");
    if (!Net.Cookie.isEmpty() && Net.IsServerAddress(HttpRequest.Url))
        HttpRequest.AppendHeader("Cookie", Net.Cookie);
    for (const auto& [Name, Value] : Headers)
        HttpRequest.AppendHeader(Name, Value);
    HttpRequest.AppendHeader("Content-Type", ContentType);

    // The helper outlives its client's thread, but not necessarily the task that the thread posts.
    return Net.RequestClient->Start(std::move(HttpRequest), [this, Helper = WeakOwner(&Net)](FHttpResponse Reply) {
        Tasks::RunNextFrame(Helper, [this, Reply = std::move(Reply)] { HttpOnComplete(Reply); });
    });
}

void NetRequest::HttpOnComplete(const FHttpResponse& Reply)
{
    const std::shared_ptr<NetRequest> KeepAlive = shared_from_this();
    std::erase(Net.SendingList, KeepAlive);

    Response->bSuccess = Reply.bComplete;
    Response->HttpCode = Reply.Status;
    Response->Url = Reply.Url;
    if (Reply.bComplete) {
        Response->Content = QString::fromUtf8(Reply.Body);
        if (Strings::EndsWithIgnoreCase(Reply.Url, u"Login") && Net.IsServerAddress(Reply.Url)) {
            const QString* NewCookie = FindValue(Reply.Headers, "Set-Cookie");
            Net.Cookie = NewCookie ? *NewCookie : QString();
        }
    }
    RequestOnCall();
}

void NetRequest::RequestOnCall()
{
    if (!OnCall.IsBound()) {
        Net.WaitingList.push_back(shared_from_this());
        StartPoll();
        return;
    }
    if (ReadReply())
        OnSuccess.ExecuteIfBound(*Response);
    if (Response->ErrCode >= LowestLoggedCode && Response->ErrCode < 0) {
        Log(ELogLevel::Error, Response->ErrCode, Response->Url, Response->HttpCode,
            QString(Response->Content).remove('\r').remove('\n'));
    }
    OnCall.ExecuteIfBound(*Response);
}

bool NetRequest::ReadReply()
{
    Response->Json = nullptr;
    const bool bArrived = Response->bSuccess && !Response->Content.isEmpty();
    if (bArrived && Response->bParse && !Response->Parse())
        return false;
    if (bArrived && IsSuccessStatus(Response->HttpCode))
        return true;
    Response->SetNoReply();
    return false;
}

void NetRequest::StartPoll()
{
    if (!PollHandle.IsRunning())
        PollHandle =
            CallLater(Delay::Seconds(PollSeconds).Looping(), {shared_from_this(), &NetRequest::RequestOnDelayCall});
}

void NetRequest::RequestOnDelayCall()
{
    const bool bGiveUp = ++PollCount >= MaxPolls;
    if (!bGiveUp && !OnCall.IsBound())
        return;
    PollHandle.Cancel();
    std::erase(Net.WaitingList, shared_from_this());
    if (bGiveUp)
        Log(ELogLevel::Severe, "gave up waiting for the reply");
    else
        RequestOnCall();
}
