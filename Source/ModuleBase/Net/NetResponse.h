#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Core/Json.h"

#include <QDateTime>

// The outcome of a request or a download. A sender may pass a derived type that carries what its handler needs.
class NetResponse {
public:
    // The codes of the request layer. The service's own are positive.
    static constexpr int NoReply = -1;
    static constexpr int Unreadable = -2;

    virtual ~NetResponse() = default;

    // Reads the envelope into Json, ErrCode and ErrMsg. True when it says success.
    virtual bool Parse();

    // A date of the service: year, month, day, hour, minute, second and perhaps milliseconds, between any of "-", ":",
    // "." and blanks.
    static std::optional<QDateTime> ParseDateTime(const QString& Text);

    // Each sets that code with its text for the user.
    void SetNoReply();
    void SetUnreadable();

    // The transfer succeeded. What the service made of the request is in ErrCode.
    bool bSuccess = false;
    int HttpCode = 0;
    QString Content;
    QString Url;
    // Cleared by a sender whose peer does not answer with the envelope.
    bool bParse = true;
    int ErrCode = 0;
    QString ErrMsg;
    // The body as an object; null when it is none.
    ::Json Json;
};

using NetCallback = Delegate<void(NetResponse&)>;
