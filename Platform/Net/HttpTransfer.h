#pragma once

#include "Platform/Net/Http.h"

#include <memory>

namespace Files {
class SaveStream;
}
struct curl_slist;

// One request on its way through libcurl. It lives on the thread of its HttpClient.
class HttpTransfer {
public:
    HttpTransfer(FHttpRequest InRequest, const QString& CertificateFile);
    HttpTransfer(const HttpTransfer&) = delete;
    ~HttpTransfer();

    // libcurl's handle. Null when the transfer cannot begin.
    void* GetHandle() const { return Handle; }

    // Gives the outcome, once libcurl has ended the transfer with this result code.
    FHttpResponse Finish(int Result);

private:
    bool OpenFile();
    void SetContent();
    void SetRoute(const QString& CertificateFile);
    void SetTimeouts();
    void ReadReplyHead();
    static std::size_t Receive(char* Bytes, std::size_t, std::size_t Count, void* Self);

    FHttpRequest Request;
    FHttpResponse Response;
    std::unique_ptr<Files::SaveStream> File;
    qint64 Received = 0;
    void* Handle = nullptr;
    curl_slist* HeaderLines = nullptr;
};
