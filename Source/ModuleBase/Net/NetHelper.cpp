#include "ModuleBase/Net/NetHelper.h"

#include "ModuleBase/Net/LocalService.h"
#include "Platform/Core/Config.h"
#include "Platform/Net/HttpClient.h"

#include <QDebug>
#include <QUrl>

namespace {

constexpr std::size_t MaxRunningRequests = 16;
constexpr std::size_t MaxRunningDownloads = 6;
constexpr float DownloadPollSeconds = 0.1F;

// Passwords, work and the installer travel to and from these addresses, so only this machine is spoken to in the clear.
QString ReadBaseUrl(const QString& Setting, const QString& Fallback = {})
{
    const QString Url = Config::GetValue(Setting);
    if (Url.isEmpty())
        return Fallback;
    if (Strings::StartsWithIgnoreCase(Url, u"https://") || (Http::IsWholeAddress(Url) && Http::IsLoopback(Url)))
        return Url.endsWith('/') ? Url : Url + '/';
    qWarning().noquote() << "The setting" << Setting << "must begin with https://";
    return {};
}

} // namespace

NetHelper::NetHelper()
    : RequestClient(std::make_unique<HttpClient>(MaxRunningRequests)),
      DownloadClient(std::make_unique<HttpClient>(MaxRunningDownloads))
{
    if (Config::GetValue("ServerBaseUrl").isEmpty())
        Service = std::make_unique<LocalService>();
    ServerBaseUrl = Service ? Service->GetBaseUrl() : ReadBaseUrl("ServerBaseUrl");
    StorageBaseUrl = ReadBaseUrl("StorageBaseUrl", ServerBaseUrl);
    ContentBaseUrl = ReadBaseUrl("ContentBaseUrl", ServerBaseUrl);
    SetGlobal(this);
}

NetHelper::~NetHelper()
{
    // A download's listener may be running on the client's thread, and may still reach this object.
    DownloadClient.reset();
    DownloadPoll.Cancel();
    SetGlobal(nullptr);
}

std::shared_ptr<NetRequest> NetHelper::NewRequest(const QString& Action, const StringMap<QString>& Headers,
                                                  const QString& Body, std::shared_ptr<NetResponse> Response, bool bGet)
{
    std::shared_ptr<NetRequest> Request(new NetRequest(*this, Action, std::move(Response), bGet));
    Track(Request, Request->_SendRequest(Headers, Body));
    return Request;
}

std::shared_ptr<NetRequest> NetHelper::NewFormRequest(const QString& Action, const StringMap<QString>& Headers,
                                                      const NetFormParts& Parts, std::shared_ptr<NetResponse> Response,
                                                      bool bGet)
{
    std::shared_ptr<NetRequest> Request(new NetRequest(*this, Action, std::move(Response), bGet));
    Track(Request, Request->RequestForm(Headers, Parts));
    return Request;
}

std::shared_ptr<NetRequest> NetHelper::NewLogoUpload(const QByteArray& Png, std::shared_ptr<NetResponse> Response)
{
    // The picture is a PNG and is named so, but goes as "image/jpeg": the server's form has always been sent that
    // type and keys nothing on it, so the label is part of the contract, slip included.
    const NetFormParts Parts{NetFormPart::Create("files", R"(filename="logo.png")", "image/jpeg", Png)};
    return NewFormRequest("Velora-logoUpload", {}, Parts, std::move(Response));
}

void NetHelper::Track(const std::shared_ptr<NetRequest>& Request, bool bStarted)
{
    if (bStarted)
        SendingList.push_back(Request);
    else
        Request->RequestOnCall();
}

QString NetHelper::CookieForHost(const QString& Host) const
{
    return IsLocalService() || QUrl(ServerBaseUrl).host().compare(Host, Qt::CaseInsensitive) == 0 ? Cookie : QString();
}

bool NetHelper::IsThisMachineOnly(const QString& Url)
{
    return Http::IsWholeAddress(Url) && Http::IsLoopback(Url);
}

bool NetHelper::IsLocalService() const
{
    return Service && !Service->GetBaseUrl().isEmpty();
}

bool NetHelper::IsServerAddress(const QString& Url) const
{
    return Http::IsBelow(Url, ServerBaseUrl);
}

std::shared_ptr<UCprRequest> NetHelper::NewDownload(const QString& Url, const QString& SavePath)
{
    OpenDelayCall();
    if (const auto Queued = std::ranges::find(DownloadQueue, Url, &UCprRequest::Url); Queued != DownloadQueue.end())
        return *Queued;
    return DownloadQueue.emplace_back(new UCprRequest(*this, Url, SavePath));
}

void NetHelper::RestartPolls()
{
    for (const std::shared_ptr<NetRequest>& Request : WaitingList)
        Request->StartPoll();
    if (!DownloadQueue.empty())
        OpenDelayCall();
}

void NetHelper::OpenDelayCall()
{
    if (!DownloadPoll.IsRunning())
        DownloadPoll =
            CallLater(Delay::Seconds(DownloadPollSeconds).Looping(), {this, &NetHelper::DownloadOnDelayCall});
}

void NetHelper::CloseDelayCall()
{
    DownloadPoll.Cancel();
}

void NetHelper::DownloadOnDelayCall()
{
    if (DownloadQueue.empty())
        CloseDelayCall();
    for (const std::shared_ptr<UCprRequest>& Request : std::exchange(DownloadQueue, {})) {
        if (Request->OnComplete.IsBound())
            Request->StartDownload();
        else
            DownloadQueue.push_back(Request);
    }
}

QString NetHelper::MapToJsonString(const StringMap<QString>& Parameters)
{
    Json Object = Json::object();
    for (const auto& [Name, Value] : Parameters)
        Object[Name.toStdString()] = Value;
    return JsonUtil::ToText(Object);
}

QString NetHelper::EncodeUrl(const QString& Text)
{
    return Http::Escape(QString(Text).remove(QChar::Null), ":/?=");
}
