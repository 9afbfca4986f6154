#include "Platform/Core/Config.h"
#include "Platform/Core/Paths.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Support/Printers.h"

#include <QProcess>

#include <httplib.h>

#include <future>

namespace {

FHttpResponse Get(const QString& Url)
{
    std::promise<FHttpResponse> Reply;
    HttpClient Client(1);
    Client.Start({.Url = Url}, [&](FHttpResponse Response) { Reply.set_value(std::move(Response)); });
    return Reply.get_future().get();
}

TEST(Http, TrustsAPrivateServerOnlyThroughItsCertificateAndUnderItsName)
{
    const QString Certificate = Paths::ProjectDir() + "/cert.pem";
    const QString Key = Paths::ProjectDir() + "/key.pem";
    ASSERT_EQ(
        QProcess::execute("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=studio", "-addext",
                                      "subjectAltName=IP:127.0.0.1", "-keyout", Key, "-out", Certificate}),
        0);
    httplib::SSLServer Server(qPrintable(Certificate), qPrintable(Key));
    Server.Get("/hello", [](const auto&, httplib::Response& Reply) { Reply.set_content("hi", "text/plain"); });
    const int Port = Server.bind_to_any_port("127.0.0.1");
    const std::jthread Serving([&] { Server.listen_after_bind(); });
    const auto Address = [&](const char* Host) { return QString("https://%1:%2/hello").arg(Host).arg(Port); };

    EXPECT_FALSE(Get(Address("127.0.0.1")).bComplete);
    Config::SaveObject("Settings", {{"CertificateFile", Certificate}});
    EXPECT_EQ(Get(Address("127.0.0.1")).Body, "hi");
    EXPECT_FALSE(Get(Address("localhost")).bComplete);
    Server.stop();
}

TEST(Http, KnowsWhatLiesBelowABaseAddress)
{
    const QString Base = "https://studio.example/api/";
    EXPECT_TRUE(Http::IsBelow("https://STUDIO.example/api/Velora-login", Base));
    for (const char* Outside :
         {"http://studio.example/api/x", "https://studio.example:8443/api/x", "https://studio.example/apix/y",
          "https://studio.example/api/../x", "https://studio.example/api/%2E%2E/x",
          "https://studio.example.evil.example/api/x", "https://studio.example@evil.example/api/x", "api/x"})
        EXPECT_FALSE(Http::IsBelow(Outside, Base)) << Outside;
}

} // namespace
