#pragma once

#include "Service/Actions/ActionCall.h"
#include "Service/Store/FileStore.h"

struct FAction;
class RemoteHost;

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

struct FRouterSettings {
    QString DataDir;
    QString UrlSigningKey;
    bool bCreatesAccounts = false; // at the first sign-in under a new name
    RemoteHost* Remote = nullptr;  // answers "create" with the ports of remote viewing
    std::string BaseUrl;           // at which clients reach the service, ending with "/"
    bool bSecure = false;          // it is reached over TLS alone
};

// Answers a request with an action or a file. Any number of threads may call it at once.
class Router {
public:
    Router(Database& Records, FRouterSettings Settings);

    void Get(const httplib::Request& Request, httplib::Response& Response) const;
    void Post(const httplib::Request& Request, httplib::Response& Response, const httplib::ContentReader& Reader) const;

    // The most of a body that a request to this target may bring; 0 for none.
    std::size_t MostBodyBytes(std::string_view Method, std::string_view Target) const;
    // A sign-in, which waits for one of the few workers that may hash a password rather than being refused.
    static bool IsSignIn(std::string_view Method, std::string_view Target);
    // Up to where a body past the limit is read, so that a client that is still sending sees the reply.
    static std::size_t DrainLimit(std::size_t Limit);

    // Runs before the library reads a body, and switches off what it would do wrongly or slowly.
    static void Prepare(httplib::Request& Request);

    // The login token of a Cookie header, which the application sends back whole, attributes included.
    static std::string ReadLoginCookie(const std::string& CookieHeader);

    // Gives the envelope to an error that the library itself has found.
    static void ExplainError(httplib::Response& Response);

private:
    void RunAction(const httplib::Request& Request, httplib::Response& Response,
                   const httplib::ContentReader* Reader) const;
    std::optional<FServiceError> Admit(const FAction* Action, const httplib::Request& Request,
                                       FCallContext& Context) const;
    void CreateRemoteSession(const httplib::Request& Request, httplib::Response& Response,
                             const httplib::ContentReader& Reader) const;
    void SendFile(const httplib::Request& Request, httplib::Response& Response) const;

    Database& Records;
    const FRouterSettings Settings;
    const FileStore Files;
};
