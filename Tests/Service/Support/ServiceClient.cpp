#include "Tests/Service/Support/ServiceClient.h"

#include <httplib.h>

#include <csignal>

namespace {

httplib::Client Connect(const ServiceClient& Client)
{
    constexpr std::chrono::seconds Patience(120);
    std::signal(SIGPIPE, SIG_IGN);
    httplib::Client Connection(Client.Origin);
    Connection.set_url_encode(false);
    Connection.set_tcp_nodelay(true);
    Connection.set_read_timeout(Patience);
    Connection.set_write_timeout(Patience);
    Connection.set_ca_cert_path(Client.TrustedCertificateFile);
    Connection.set_default_headers({{"Cookie", Client.Cookie}});
    if (!Client.Source.empty())
        Connection.set_interface(Client.Source);
    return Connection;
}

FRawReply ToReply(httplib::Result Result)
{
    if (!Result)
        return {};
    return {Result->status, std::move(Result->body), Result->get_header_value("Set-Cookie")};
}

} // namespace

Json FRawReply::Envelope() const
{
    Json Value = Json::parse(Body, nullptr, false);
    return Value.is_object() ? Value : Json{{"err_code", -1}};
}

Json ServiceClient::SignIn(const std::string& Name, const std::string& Password)
{
    const FRawReply Reply = Post("/Velora-login", Json{{"user_name", Name}, {"pass_word", Password}}.dump());
    Cookie = Reply.SetCookie;
    return Reply.Envelope();
}

Json ServiceClient::Call(const std::string& Action, const Json& Parameters) const
{
    return Post("/Velora-" + Action, Parameters.empty() ? "" : Parameters.dump()).Envelope();
}

FRawReply ServiceClient::Get(const std::string& Path) const
{
    return ToReply(Connect(*this).Get(Path));
}

FRawReply ServiceClient::Post(const std::string& Path, const std::string& Body, const std::string& Type) const
{
    return ToReply(Connect(*this).Post(Path, Body, Type));
}

FRawReply ServiceClient::PostForm(const std::string& Path, const std::vector<FRawFormPart>& Parts) const
{
    const std::string Boundary = "-----1234567";
    std::string Body;
    for (const FRawFormPart& Part : Parts) {
        Body += "\r\n--" + Boundary + "\r\nContent-Disposition: form-data;name=\"" + Part.Name + "\";";
        if (!Part.FileName.empty())
            Body += "filename=\"" + Part.FileName + "\"\r\nContent-Type: image/jpeg";
        Body += "\r\n\r\n" + Part.Value;
    }
    return Post(Path, Body + "\r\n--" + Boundary + "--\r\n", "multipart/form-data; boundary =" + Boundary);
}
