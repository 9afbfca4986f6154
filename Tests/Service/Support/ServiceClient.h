#pragma once

#include "Platform/Core/Json.h"

#include <vector>

struct FRawReply {
    // An "err_code" of -1 when the body is no JSON object.
    Json Envelope() const;

    int Status = 0; // 0 without a reply
    std::string Body;
    std::string SetCookie;
};

struct FRawFormPart {
    std::string Name;
    std::string Value;
    std::string FileName; // empty for a text field
};

// Speaks to the service byte for byte as the application does, but waits for each reply.
struct ServiceClient {
    // Keeps the cookie.
    Json SignIn(const std::string& Name, const std::string& Password = "secret");

    Json Call(const std::string& Action, const Json& Parameters = Json::object()) const;

    // Paths begin with "/" and are sent as they are.
    FRawReply Get(const std::string& Path) const;
    FRawReply Post(const std::string& Path, const std::string& Body,
                   const std::string& Type = "application/json") const;
    FRawReply PostForm(const std::string& Path, const std::vector<FRawFormPart>& Parts) const;

    std::string Origin;
    std::string Cookie;
    std::string TrustedCertificateFile;
    // The loopback address to connect from, such as 127.0.0.2; empty for the system's choice.
    std::string Source;
};
