#pragma once

#include "ModuleBase/Net/NetResponse.h"

class NetHelper;
struct FHttpResponse;

// The download of one file, made by NetHelper::NewDownload. It starts once OnComplete has a listener. The local file
// is replaced only by a whole download; the reply's bSuccess says that it was.
class UCprRequest : public UObject, public std::enable_shared_from_this<UCprRequest> {
public:
    // A whole address, the path of a ".uasset" or ".pak" file in the object store, or a path on the server.
    const QString Url;
    // Only its folder is used, since the file's name comes from the address. Empty stands for the address as a path
    // below the project's content folder.
    const QString SavePath;

    MulticastDelegate<NetResponse&> OnComplete;
    // When cleared, the listeners hear of a finished transfer on the thread that made it.
    bool bGameThread = true;

private:
    friend class NetHelper;

    UCprRequest(NetHelper& InNet, QString InUrl, QString InSavePath);

    QString GetDownloadUrl();
    QString GetSignedUrl(const QString& Path);
    // Each gives nothing when the address would lead the file out of its folder.
    std::optional<QString> GetLocalFolder() const;
    std::optional<QString> GetLocalName() const;

    void StartDownload();
    bool DownloadToFile(const QString& Address, const QString& LocalFile);
    void NotifyComplete(const FHttpResponse& Reply);

    NetHelper& Net;
    // The name in the address is percent-encoded.
    bool bEscaped = false;
};
