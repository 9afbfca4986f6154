#include "ModuleBase/Net/CprRequest.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Signing/UrlSigning.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool IsStoragePath(const QString& Path)
{
    return Strings::EndsWithIgnoreCase(Path, u".uasset") || Strings::EndsWithIgnoreCase(Path, u".pak");
}

// A whole address keeps its query as it is; only what can stand in no address is escaped.
QString EscapeBlanksAndNonAscii(const QString& Address)
{
    return Http::Escape(Address, ":/?#[]@!$&'()*+,;=");
}

// Also reads "%uXXXX" as that character, and drops a "%" that the end of the name cuts short.
QString PercentDecode(QString Name)
{
    static const QRegularExpression CodePoint("%u([0-9A-Fa-f]{4})");
    static const QRegularExpression CutShort("%(?=.?$|u.{0,3}$)");
    constexpr int Hexadecimal = 16;
    for (auto Match = CodePoint.match(Name); Match.hasMatch(); Match = CodePoint.match(Name)) {
        const QString Character(QChar(Match.capturedView(1).toUShort(nullptr, Hexadecimal)));
        Name.replace(Match.capturedStart(), Match.capturedLength(), QUrl::toPercentEncoding(Character));
    }
    static const QRegularExpression NoEscape("%(?![0-9A-Fa-f]{2})");
    return QUrl::fromPercentEncoding(Name.remove(CutShort).replace(NoEscape, "%25").toUtf8());
}

} // namespace

UCprRequest::UCprRequest(NetHelper& InNet, QString InUrl, QString InSavePath)
    : Url(std::move(InUrl)), SavePath(std::move(InSavePath)), Net(InNet)
{
}

QString UCprRequest::GetDownloadUrl()
{
    if (Http::IsWholeAddress(Url))
        return EscapeBlanksAndNonAscii(Url);
    return IsStoragePath(Url) ? GetSignedUrl(Url) : NetHelper::EncodeUrl(Net.ServerBaseUrl + Url);
}

QString UCprRequest::GetSignedUrl(const QString& Path)
{
    bEscaped = QUrl::toPercentEncoding(Path) != Path;
    const QString EscapedPath = NetHelper::EncodeUrl(Path);
    const QString AuthKey =
        UrlSigning::MakeAuthKey(EscapedPath, UrlSigning::GetKey(), QDateTime::currentSecsSinceEpoch());
    return Net.StorageBaseUrl + EscapedPath + "?auth_key=" + AuthKey;
}

std::optional<QString> UCprRequest::GetLocalFolder() const
{
    if (!SavePath.isEmpty())
        return SavePath.first(Paths::NameStart(SavePath)).replace('\\', '/');

    const QString ContentFolder = Paths::Combine(Paths::ProjectDir(), "Content/");
    const QString Folder = QDir::cleanPath(ContentFolder + Url.first(Paths::NameStart(Url)).replace('\\', '/')) + '/';
    return Folder.startsWith(ContentFolder) ? std::optional(Folder) : std::nullopt;
}

std::optional<QString> UCprRequest::GetLocalName() const
{
    QString Name = Url.sliced(Paths::NameStart(Url));
    if (bEscaped)
        Name = PercentDecode(Name);
    if (const qsizetype Signature = Name.indexOf("?auth_key=", 0, Qt::CaseInsensitive); Signature >= 0)
        Name.truncate(Signature);
    if (Name.isEmpty() || Name == "." || Name == ".." || Paths::NameStart(Name) > 0 || Name.contains(QChar::Null))
        return std::nullopt;
    return Name;
}

void UCprRequest::StartDownload()
{
    const QString Address = GetDownloadUrl();
    const std::optional<QString> Folder = GetLocalFolder();
    const std::optional<QString> Name = GetLocalName();
    if (Folder && Name && DownloadToFile(Address, *Folder + *Name))
        return;
    Log(ELogLevel::Error, Url);
    Tasks::RunNextFrame(&Net, [Self = shared_from_this()] { Self->NotifyComplete({}); });
}

bool UCprRequest::DownloadToFile(const QString& Address, const QString& LocalFile)
{
    auto OnDone = [Self = shared_from_this(), Helper = WeakOwner(&Net)](const FHttpResponse& Reply) mutable {
        if (!Self->bGameThread)
            Self->NotifyComplete(Reply);
        // In both cases the request, and what its listeners hold, is released on the game thread.
        Tasks::RunNextFrame(Helper, [Self = std::move(Self), Reply] {
            if (Self->bGameThread)
                Self->NotifyComplete(Reply);
        });
    };
    return Net.DownloadClient->Start(
        {.Url = Address, .SaveFile = LocalFile, .Timeout = Net.Timeout, .MostBodyBytes = Http::MostDownloadBytes},
        std::move(OnDone));
}

void UCprRequest::NotifyComplete(const FHttpResponse& Reply)
{
    NetResponse Response;
    Response.bSuccess = Reply.bComplete;
    Response.HttpCode = Reply.Status;
    Response.Url = Reply.Url;
    OnComplete.Broadcast(Response);
}
