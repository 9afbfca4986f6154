#pragma once

#include "ModuleBase/Net/NetForm.h"
#include "Platform/Script/ScriptDelegate.h"

class HttpClient;
class ScriptApi;

// A multipart form that the script posts to an address of its choice. It never carries the user's cookie.
class UScriptFormPost : public std::enable_shared_from_this<UScriptFormPost> {
public:
    static void Describe(ScriptApi& Api);

    UScriptFormPost();
    // Abandons a post that is under way.
    ~UScriptFormPost();

private:
    void AddText(const QString& Name, const QString& Value);
    void AddFile(const QString& Name, const QString& FileName, const QString& ContentType, const QByteArray& Bytes);
    // False, and OnDone is not raised, for an address that is not HTTP.
    bool Send(const QString& Url);

    // In a later frame. The status is 0 when no whole reply arrived.
    ScriptDelegate<void(int Status, const QString& Reply)> OnDone;

    NetFormParts Parts;
    std::unique_ptr<HttpClient> Client;
};
