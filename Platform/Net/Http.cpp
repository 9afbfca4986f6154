#include "Platform/Net/Http.h"

#include <QHostAddress>
#include <QUrl>

void FHttpRequest::AppendHeader(const QString& Name, const QString& Value)
{
    QString& Header = Headers[Name];
    Header += Header.isEmpty() ? Value : ", " + Value;
}

namespace Http {

QString Escape(const QString& Text, const QByteArray& Kept)
{
    // Qt cannot be told to keep the percent sign.
    return QUrl::toPercentEncoding(Text, Kept).replace("%25", "%");
}

bool IsWholeAddress(const QString& Text)
{
    return Strings::StartsWithIgnoreCase(Text, u"http://") || Strings::StartsWithIgnoreCase(Text, u"https://");
}

bool IsLoopback(const QString& Url)
{
    const QString Host = QUrl(Url).host();
    return Host == "localhost" || QHostAddress(Host).isLoopback();
}

bool IsBelow(const QString& Url, const QString& BaseUrl)
{
    const QUrl Address = QUrl(Url).adjusted(QUrl::NormalizePathSegments);
    const QUrl Base(BaseUrl);
    return IsWholeAddress(Url) && Address.scheme() == Base.scheme() && Address.authority() == Base.authority() &&
           Base.isParentOf(Address);
}

} // namespace Http
