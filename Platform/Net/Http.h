#pragma once

#include "Platform/Core/Strings.h"

#include <QByteArray>

#include <chrono>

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
