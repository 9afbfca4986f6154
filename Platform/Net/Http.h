#pragma once

#include "Platform/Core/Strings.h"

#include <QByteArray>

#include <chrono>

namespace Http {

// What fits the job of each kind of reply: an envelope with a page of a list, one that carries a whole document, and
// a file that is downloaded to the disk.
constexpr qint64 MostEnvelopeBytes = 16 << 20;
constexpr qint64 MostDocumentBytes = 192 << 20;
constexpr qint64 MostDownloadBytes = qint64(4) << 30;

} // namespace Http

struct FHttpRequest {
    // Joins the value to a header of that name that is already there, with a comma and a space.
    void AppendHeader(const QString& Name, const QString& Value);

    // Escaped already.
    QString Url;
    bool bPost = false;
    StringMap<QString> Headers;
    QByteArray Body;
    // When set, the reply's body goes into this file and not into memory. The file is replaced only by the whole body
    // of a reply with status 200; in every other case it stays as it was.
    QString SaveFile;
    // For the whole transfer. One that saves a file may take any time, and ends when nothing arrives for this long.
    std::chrono::seconds Timeout{30};
    // A reply with a longer body fails, as soon as its length is known or its bytes pass it.
    qint64 MostBodyBytes = Http::MostEnvelopeBytes;
};

struct FHttpResponse {
    // A whole reply arrived, whatever its status; for a transfer into a file, the file is in place.
    bool bComplete = false;
    // 0 when no server answered.
    int Status = 0;
    // After redirects. Empty when no server answered.
    QString Url;
    StringMap<QString> Headers;
    QByteArray Body;
};

namespace Http {

// Percent-encodes the UTF-8 bytes other than letters, digits, "-_.~%" and the kept characters.
QString Escape(const QString& Text, const QByteArray& Kept);

// Begins with "http://" or "https://", in any letter case.
bool IsWholeAddress(const QString& Text);

// The address names this machine, so that its traffic crosses no network.
bool IsLoopback(const QString& Url);

// The address has the scheme, host and port of the base, and a path inside the base's folder.
bool IsBelow(const QString& Url, const QString& BaseUrl);

} // namespace Http
