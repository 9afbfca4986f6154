#pragma once

#include "ModuleBase/Net/CprRequest.h"
#include "ModuleBase/Net/NetRequest.h"

#include <chrono>

class HttpClient;
class LocalService;

// The way to the web service, the object store and the content server. It lives for the whole run, keeps the login
// cookie, and is used on the game thread only. With no server configured it runs the service on this machine.
class NetHelper : public Global<NetHelper>, public Trackable {
public:
    NetHelper();
    // Abandons the transfers that are under way; their handlers never run.
    ~NetHelper();

    // The action is a name such as "Velora-login", or a whole address. Bind the delegates in the same frame.
    std::shared_ptr<NetRequest> NewRequest(const QString& Action, const StringMap<QString>& Headers = {},
                                           const QString& Body = {}, std::shared_ptr<NetResponse> Response = {},
                                           bool bGet = false);
    std::shared_ptr<NetRequest> NewFormRequest(const QString& Action, const StringMap<QString>& Headers,
                                               const NetFormParts& Parts, std::shared_ptr<NetResponse> Response = {},
                                               bool bGet = false);

    // Uploads a logo, a PNG; the reply's "images" object gives the path that the server keeps it under.
    std::shared_ptr<NetRequest> NewLogoUpload(const QByteArray& Png, std::shared_ptr<NetResponse> Response = {});

    // Gives the download of that address that has not started yet, when there is one. Add a listener in the same frame.
    std::shared_ptr<UCprRequest> NewDownload(const QString& Url, const QString& SavePath);

    // Delayed calls end with their level, so each new level takes up what is still waiting.
    void RestartPolls();

    // The service is the one that this application started, where a first sign-in creates the account. False when it
    // could not start.
    bool IsLocalService() const;

    // The login cookie, for a connection of another kind to the web service's host, or to any when the service runs
    // here; empty for any other host.
    QString CookieForHost(const QString& Host) const;

    // Whether an address leads to this machine alone, as those of the service that the application runs do.
    static bool IsThisMachineOnly(const QString& Url);

    // A condensed JSON object of texts, in the map's order.
    static QString MapToJsonString(const StringMap<QString>& Parameters);
    // Escapes all but letters, digits and "-_.~:/%?=", so what is escaped already passes unchanged.
    static QString EncodeUrl(const QString& Text);

    // Never runs. A sender that refuses to send returns it, so that its caller has something to bind.
    NetCallback RefusedCall;

    // Each ends with "/", or is empty when there is no such server; requests to it then fail.
    QString ServerBaseUrl;
    QString StorageBaseUrl;
    QString ContentBaseUrl;

    // How long a request may take, and how long a download may stall.
    std::chrono::seconds Timeout{30};

private:
    friend class NetRequest;
    friend class UCprRequest;

    bool IsServerAddress(const QString& Url) const;
    void Track(const std::shared_ptr<NetRequest>& Request, bool bStarted);

    void OpenDelayCall();
    void CloseDelayCall();
    void DownloadOnDelayCall();

    QString Cookie;
    // These keep a request alive while it is on its way, and while it waits for its OnCall to be bound.
    std::vector<std::shared_ptr<NetRequest>> SendingList;
    std::vector<std::shared_ptr<NetRequest>> WaitingList;
    FDelayCallHandle DownloadPoll;
    std::vector<std::shared_ptr<UCprRequest>> DownloadQueue;

    std::unique_ptr<LocalService> Service;
    // Two clients, so that no request waits behind the library's files.
    std::unique_ptr<HttpClient> RequestClient;
    std::unique_ptr<HttpClient> DownloadClient;
};
