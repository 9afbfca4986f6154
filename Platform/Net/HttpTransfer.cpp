#include "Platform/Net/HttpTransfer.h"

#include "Platform/Core/Files.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

#include <curl/curl.h>

namespace {

constexpr int StatusOk = 200;
constexpr long MaxRedirects = 5;

// A query may hold a signature, which belongs in no log.
QString Printable(const QString& Url)
{
    return QUrl(Url).toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

} // namespace

HttpTransfer::HttpTransfer(FHttpRequest InRequest, const QString& CertificateFile) : Request(std::move(InRequest))
{
    if (!Request.SaveFile.isEmpty() && !OpenFile())
        return;
    Handle = curl_easy_init();
    curl_easy_setopt(Handle, CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
    curl_easy_setopt(Handle, CURLOPT_WRITEDATA, this);
    SetContent();
    SetRoute(CertificateFile);
    SetTimeouts();
}

HttpTransfer::~HttpTransfer()
{
    curl_easy_cleanup(Handle);
    curl_slist_free_all(HeaderLines);
}

bool HttpTransfer::OpenFile()
{
    File = std::make_unique<Files::SaveStream>(Request.SaveFile);
    if (File->IsGood())
        return true;
    qWarning().noquote() << "Cannot write" << Request.SaveFile;
    return false;
}

void HttpTransfer::SetContent()
{
    for (const auto& [Name, Value] : Request.Headers)
        HeaderLines = curl_slist_append(HeaderLines, (Name + ": " + Value).toUtf8().constData());
    // Spares a large body the round trip of asking whether it is welcome.
    HeaderLines = curl_slist_append(HeaderLines, "Expect:");
    curl_easy_setopt(Handle, CURLOPT_HTTPHEADER, HeaderLines);

    if (!Request.bPost && Request.Body.isEmpty())
        return;
    curl_easy_setopt(Handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Request.Body.size()));
    curl_easy_setopt(Handle, CURLOPT_POSTFIELDS, Request.Body.constData());
    if (!Request.bPost)
        curl_easy_setopt(Handle, CURLOPT_CUSTOMREQUEST, "GET");
}

void HttpTransfer::SetRoute(const QString& CertificateFile)
{
    const bool bSecure = Strings::StartsWithIgnoreCase(Request.Url, u"https:");
    curl_easy_setopt(Handle, CURLOPT_URL, Request.Url.toUtf8().constData());
    curl_easy_setopt(Handle, CURLOPT_PROTOCOLS_STR, bSecure ? "https" : "http,https");
    curl_easy_setopt(Handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(Handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CertificateFile.isEmpty())
        curl_easy_setopt(Handle, CURLOPT_CAINFO, QFile::encodeName(CertificateFile).constData());
    if (Http::IsLoopback(Request.Url))
        curl_easy_setopt(Handle, CURLOPT_NOPROXY, "*");

    // A body or a cookie goes to the address that it was meant for, and nowhere else.
    const bool bMayFollow = !Request.bPost && Request.Body.isEmpty() && !Request.Headers.count("Cookie");
    curl_easy_setopt(Handle, CURLOPT_FOLLOWLOCATION, static_cast<long>(bMayFollow));
    curl_easy_setopt(Handle, CURLOPT_MAXREDIRS, MaxRedirects);
}

void HttpTransfer::SetTimeouts()
{
    const long Seconds = Request.Timeout.count();
    curl_easy_setopt(Handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Request.MostBodyBytes));
    // Abandoning a transfer must not wait for a name lookup.
    curl_easy_setopt(Handle, CURLOPT_QUICK_EXIT, 1L);
    if (File) {
        curl_easy_setopt(Handle, CURLOPT_CONNECTTIMEOUT, Seconds);
        curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(Handle, CURLOPT_LOW_SPEED_TIME, Seconds);
    } else {
        curl_easy_setopt(Handle, CURLOPT_TIMEOUT, Seconds);
    }
}

std::size_t HttpTransfer::Receive(char* Bytes, std::size_t, std::size_t Count, void* Self)
{
    auto& Transfer = *static_cast<HttpTransfer*>(Self);
    const auto Size = static_cast<qsizetype>(Count);
    // A server may send without end, or more than it said.
    if (Size > Transfer.Request.MostBodyBytes - Transfer.Received) {
        qWarning().noquote() << Printable(Transfer.Request.Url) << "sent more than the"
                             << Transfer.Request.MostBodyBytes << "bytes that such a reply may have";
        return CURL_WRITEFUNC_ERROR;
    }
    Transfer.Received += Size;
    if (Transfer.File)
        return Transfer.File->Append({Bytes, Size}) ? Count : CURL_WRITEFUNC_ERROR;
    Transfer.Response.Body.append(Bytes, Size);
    return Count;
}

void HttpTransfer::ReadReplyHead()
{
    long Status = 0;
    curl_easy_getinfo(Handle, CURLINFO_RESPONSE_CODE, &Status);
    if (Status == 0)
        return;
    const char* Url = nullptr;
    curl_easy_getinfo(Handle, CURLINFO_EFFECTIVE_URL, &Url);
    Response.Status = static_cast<int>(Status);
    Response.Url = Url;

    constexpr int LastReply = -1;
    for (curl_header* Header = nullptr; (Header = curl_easy_nextheader(Handle, CURLH_HEADER, LastReply, Header));)
        Response.Headers.emplace(Header->name, Header->value);
}

FHttpResponse HttpTransfer::Finish(int Result)
{
    if (Result != CURLE_OK)
        qWarning().noquote() << Printable(Request.Url) << "failed:" << curl_easy_strerror(CURLcode(Result));
    ReadReplyHead();
    Response.bComplete = Result == CURLE_OK && (!File || (Response.Status == StatusOk && File->Commit()));
    File.reset();
    return std::move(Response);
}
